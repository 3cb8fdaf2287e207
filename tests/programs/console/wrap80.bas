REM A line of exactly 80 characters wraps once: the PRINT's own new line adds no empty line
PRINT STRING$(80, "x")
PRINT "after"
PRINT STRING$(80, "y");
PRINT "z"
PRINT STRING$(81, "w")
PRINT
PRINT "end"
