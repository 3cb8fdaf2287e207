REM INKEY$ with function keys, cursor keys and Alt: CHR$(0) and the scan code
PRINT "READY"
DO
  K$ = INKEY$
  IF LEN(K$) = 2 THEN PRINT "EXT"; ASC(MID$(K$, 2, 1)); "   "
  IF LEN(K$) = 1 THEN PRINT "CHR"; ASC(K$); "   "
LOOP UNTIL K$ = "q"
