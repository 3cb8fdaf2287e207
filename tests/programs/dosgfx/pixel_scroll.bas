REM Pixel mode scrolls its band of text a cell up once a line would pass the bottom
SCREEN 1000
CIRCLE (500, 240), 100, 12
FOR I% = 1 TO 40
  PRINT "line"; I%
NEXT
REM SCROLLAREA in pixels: lines printed from y 150 scroll once they would pass y 200; the text
REM at y 300, below the area, stays
SCROLLAREA 0, 0, 640, 200
LOCATE 300, 0: PRINT "below the area";
LOCATE 150, 0
FOR I% = 1 TO 5
  PRINT "short"; I%
NEXT
