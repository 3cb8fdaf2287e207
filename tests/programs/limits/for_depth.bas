' Forty-nine FOR loops can be active at once; the fiftieth is a fatal runtime error (533),
' even with trapping on, never a write beyond the loop stack.
SETERRLEVEL 5
D% = 0
GOSUB Nest
PRINT "never"
STOP
Nest:
D% = D% + 1
FOR I% = 1 TO 1
  IF D% = 49 THEN PRINT "49 loops active"
  GOSUB Nest
NEXT
RETURN
