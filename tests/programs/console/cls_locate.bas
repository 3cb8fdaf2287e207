REM CLS clears everything and homes; LOCATE places the cursor; CSRLIN and POS read it back
PRINT "gone"
CLS
LOCATE 5, 10
PRINT "here";
r = CSRLIN: c = POS(0)
LOCATE 7, 1
PRINT r; c
LOCATE 3, 70
PRINT "wraps at the end";
PRINT
PRINT CSRLIN; POS(0)
