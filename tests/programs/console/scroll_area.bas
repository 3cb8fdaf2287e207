REM SCROLLAREA: new lines scroll only rows 3 to 6, columns 1 to 40; CHR$(12) clears only them
REM LOCATE below the area: Windows takes it and the next print scrolls the area; DOS refuses it
LOCATE 1, 1: PRINT "fixed header"
LOCATE 8, 1: PRINT "fixed footer"
SCROLLAREA 1, 3, 40, 6
LOCATE 3, 1
FOR i = 1 TO 7
  PRINT "scrolled"; i
NEXT
PRINT "in the area";
LOCATE 20, 1
PRINT "below";
SCROLLAREA 1, 1, 80, 25
LOCATE 12, 1: PRINT STRING$(40, "#")
SCROLLAREA 5, 12, 10, 12
PRINT CHR$(12); "cl"
