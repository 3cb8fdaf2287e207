REM SCREEN 1000 is pixel mode: LOCATE, CSRLIN and POS count pixels, text wraps where the
REM next character would not fit and scrolls by one line height; POSITION moves the window and
REM sizes its drawing area, keeping the picture at its top-left
SCREEN 1000
PRINT "pixel mode"; CSRLIN; POS(0); SYSTEM(1); SYSTEM(2); SYSTEM(7)
LOCATE 100, 200
PRINT "at 200,100"; CSRLIN; POS(0)
LINE (10, 150)-(300, 150), 12
CIRCLE (500, 100), 50, 14
LOCATE 200, 600
PRINT "wrapped"; CSRLIN; POS(0)
POSITION 10, 10
PRINT "moved"; SYSTEM(1); SYSTEM(2); SYSTEM(10); SYSTEM(11)
POSITION 30, 40, 560, 300
PRINT "sized"; SYSTEM(1); SYSTEM(2); SYSTEM(10); SYSTEM(11); POINT(100, 150)
FOR I% = 1 TO 12
  PRINT "line"; I%
NEXT
PRINT "bottom"; CSRLIN
