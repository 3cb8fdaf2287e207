REM SCREEN 12's cells scroll the whole graphics screen as the BIOS scrolls it, figures too;
REM the last row's last cells are reached with LOCATE
SCREEN 12
CIRCLE (500, 240), 100, 12
FOR I% = 1 TO 40
  PRINT "line"; I%
NEXT
LOCATE 30, 75: PRINT "end";
