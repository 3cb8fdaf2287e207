REM CLS clears the screen and homes the cursor; LOCATE row, column moves it; BEEP prints nothing
PRINT "gone"
CLS
LOCATE 3, 5
PRINT "X";
LOCATE 1, 1, 0
PRINT "top"
BEEP
PRINT "after"
