REM A trapped mathematics error: ERR is set, then the library's notice (a box under Windows,
REM a line on the console under DOS), and the program goes on
SETERRLEVEL 5
x = SQR(-1)
PRINT "err"; ERR
PRINT "on"
