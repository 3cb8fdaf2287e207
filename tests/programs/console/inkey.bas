REM INKEY$ takes the keys typed on stdin one at a time; a 0 byte starts an extended key
n = 0
DO
  k$ = INKEY$
  IF k$ <> "" THEN
    n = n + 1
    IF LEN(k$) = 2 THEN
      PRINT "extended"; ASC(MID$(k$, 2, 1))
    ELSE
      PRINT "key"; ASC(k$)
    END IF
  END IF
LOOP UNTIL k$ = "q"
PRINT n; "keys"
