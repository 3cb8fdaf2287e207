REM The program window shows what the console prints: a line, a line that wraps at column 80,
REM print zones, LOCATE, and the caret where the next character goes
PRINT "First line"
PRINT STRING$(80, "=")
PRINT "after exactly 80"
PRINT STRING$(85, "w")
PRINT "A", "BB", "CCC"
PRINT "1234567890123", "zone"
LOCATE 12, 30
PRINT "at row 12, column 30"
PRINT CSRLIN; POS(0)
LOCATE 20, 5
PRINT "caret after this: ";
