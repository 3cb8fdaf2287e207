REM A graphics mode in a terminal without a display: boxes shown in half blocks, a key
REM draws one more, then back to the text screen, then a last picture left at the end.
GOTO Start
WaitKey:
DO
  K$ = INKEY$
LOOP UNTIL K$ <> ""
RETURN

Start:
SCREEN 12
LINE (0, 0)-(319, 239), 12, BF
LINE (320, 240)-(639, 479), 9, BF
GOSUB WaitKey
LINE (320, 0)-(639, 239), 10, BF
GOSUB WaitKey
SCREEN 0
PRINT "BACK IN TEXT "; K$
GOSUB WaitKey
SCREEN 12
LINE (0, 0)-(639, 479), 14, BF
GOSUB WaitKey
