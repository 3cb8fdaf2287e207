REM The body of the DOS test cards: the sixteen colours, a box, a filled circle, an arc with
REM radius lines, a flattened ellipse, a diagonal, a pattern of PSETs and text over it all.
W = SYSTEM(1): H = SYSTEM(2)
FOR I% = 0 TO 15
  LINE (I% * 40, 0)-(I% * 40 + 38, H / 8), I%, BF
NEXT
LINE (0, H / 8 + 4)-(W - 1, H - 1), 7, B
CIRCLE (320, H / 2), 60, 2
PAINT (320, H / 2), 1, 2
CIRCLE (150, H * 5 / 8), 50, 14, -1, -2
CIRCLE (500, H * 5 / 8), 50, 12, , , .5
LINE (0, H - 1)-(W - 1, H / 8 + 4), 15
FOR X% = 0 TO 63
  PSET (288 + X%, H - 12 + (X% MOD 4)), X% MOD 16
NEXT
COLOR 11
LOCATE 3, 2: PRINT "SCREEN"; SYSTEM(7); "test card"
