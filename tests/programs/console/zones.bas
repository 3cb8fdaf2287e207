REM Commas move to the zones 15, 29, 43, 57 and 71; an item ending in column 14 gets no padding
PRINT 1, 2, 3, 4, 5, 6
PRINT "abcdefghijklmn", "x"
PRINT "abcdefghijklmno", "y"
PRINT STRING$(71, "-"), "z"
PRINT STRING$(72, "+"), "q"
PRINT "a",
PRINT "b"
