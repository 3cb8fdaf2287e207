REM A loop that does nothing but wait for a key with INKEY$, as menus and title screens do
PRINT "press a key"
DO
  K$ = INKEY$
LOOP WHILE K$ = ""
PRINT "got "; K$
