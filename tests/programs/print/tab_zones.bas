REM TAB moves forward, or to the next line when the column has passed; commas go to zones
PRINT "AB"; TAB(10); "X"
PRINT "ABCDE"; TAB(2); "Y"
PRINT 1, 2
PRINT "A", "B"
PRINT TAB(0); "Z"
PRINT "ABCDEFGHIJKLMNO", "P"
