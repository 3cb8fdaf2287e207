REM Without trapping, ASC of the empty string ends the program with error 1004
PRINT "before"
A = ASC("")
PRINT "not reached"
