REM Keys pressed in the window reach INKEY$ as the window procedure translates them; Alt+F4
REM closes the window, which ends a program without a close handler
PRINT "keys"
DO
  k$ = INKEY$
  IF LEN(k$) = 2 THEN PRINT "extended"; ASC(MID$(k$, 2, 1))
  IF LEN(k$) = 1 THEN PRINT "key"; ASC(k$)
LOOP WHILE -1
