REM A SCREEN 12 test card: the sixteen colours, a box, a filled circle, an arc with radius
REM lines, a flattened ellipse, a diagonal and text over it all
SCREEN 12
FOR I% = 0 TO 15
  LINE (I% * 40, 0)-(I% * 40 + 38, 60), I%, BF
NEXT
LINE (0, 70)-(639, 479), 7, B
CIRCLE (320, 240), 100, 2
PAINT (320, 240), 1, 2
CIRCLE (150, 300), 80, 14, -1, -2
CIRCLE (500, 300), 80, 12, , , .5
LINE (0, 479)-(639, 70), 15
LOCATE 28, 30: PRINT "SCREEN 12 test card"
