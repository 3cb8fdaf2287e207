PRINT "KEYS, q ENDS"
N = 0
DO
  K$ = INKEY$
  IF K$ <> "" THEN N = N + 1: PRINT "KEY "; K$
LOOP UNTIL K$ = "q"
PRINT "COUNT"; N
A = ASC("")
