REM A graphics mode in a terminal without a display: boxes shown in half blocks, a key
REM draws one more, then back to the text screen.
SCREEN 12
LINE (0, 0)-(319, 239), 12, BF
LINE (320, 240)-(639, 479), 9, BF
DO: K$ = INKEY$: LOOP UNTIL K$ <> ""
LINE (320, 0)-(639, 239), 10, BF
DO: K$ = INKEY$: LOOP UNTIL K$ <> ""
SCREEN 0
PRINT "BACK IN TEXT "; K$
DO: LOOP UNTIL INKEY$ <> ""
SCREEN 12
LINE (0, 0)-(639, 479), 14, BF
DO: LOOP UNTIL INKEY$ <> ""
