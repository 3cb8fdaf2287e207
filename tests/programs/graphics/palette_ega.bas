REM SCREEN 9 with a palette of its own: sixteen bars, then PALETTE changes two entries and
REM COLOR's background changes entry 0, and every pixel drawn with them changes colour at once;
REM POINT still names the entry each pixel was drawn with
SCREEN 9, 16
FOR I% = 0 TO 15
  LINE (I% * 40, 100)-(I% * 40 + 38, 300), I%, BF
NEXT
CIRCLE (320, 200), 60, 15
PRINT "before"; SYSTEM(5); SYSTEM(6); POINT(45, 150); POINT(565, 150)
GOSUB WaitKey
PALETTE 1, 36
PALETTE 14, 62
COLOR 15, 1
PRINT "after"; POINT(45, 150); POINT(565, 150); POINT(5, 330)
GOSUB WaitKey
STOP
WaitKey:
DO
LOOP UNTIL INKEY$ <> ""
RETURN
