REM SQR of a negative number is mathematics error 2001; untrapped it ends the program
PRINT SQR(4)
X = SQR(-1)
PRINT "not reached"
