REM Pixel mode scrolls its band of text a cell up once a line would pass the bottom
SCREEN 1000
CIRCLE (500, 240), 100, 12
FOR I% = 1 TO 40
  PRINT "line"; I%
NEXT
