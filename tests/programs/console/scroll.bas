REM Thirty lines on a 25-row screen: the first six scroll away
FOR i = 1 TO 30
  PRINT "line"; i
NEXT
PRINT "last";
