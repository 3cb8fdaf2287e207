REM Output below the last row moves the pixels up: the window shows the last 25 lines; a
REM scroll area keeps the rows outside it, and CHR$(12) clears only the scroll area
FOR i = 1 TO 30
  PRINT "line"; i
NEXT i
LOCATE 1, 1
PRINT "top row kept";
SCROLLAREA 1, 3, 40, 10
PRINT CHR$(12);
PRINT "inside the area"
FOR i = 1 TO 9
  PRINT "area line"; i
NEXT i
