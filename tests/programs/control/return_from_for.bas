' RETURN from inside FOR loops the subroutine entered drops those loops: the caller's NEXT
' works on its own loop again. Sixty such calls leave nothing behind (no 533), a loop entered
' before the GOSUB stays.
FOR J = 1 TO 3
  GOSUB FIND
  PRINT J; FOUND
NEXT J
FOR K = 1 TO 60
  GOSUB NESTED
NEXT K
PRINT "sixty"; K
FOR L = 1 TO 2
  GOSUB INSIDE
  PRINT "after"; L
NEXT L
PRINT "end"
STOP
FIND:
FOR I = 1 TO 5
  IF I = 2 THEN FOUND = I * J: RETURN
NEXT I
PRINT "not reached"
RETURN
NESTED:
FOR A = 1 TO 3
  FOR B = 1 TO 3
    IF B = 2 THEN RETURN
  NEXT B
NEXT A
RETURN
INSIDE:
PRINT "inside"; L
RETURN
