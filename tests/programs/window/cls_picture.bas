REM CLS blanks the whole window and homes the cursor
FOR i = 1 TO 5
  PRINT "before CLS"; i
NEXT i
CLS
PRINT "after CLS"; CSRLIN; POS(0)
