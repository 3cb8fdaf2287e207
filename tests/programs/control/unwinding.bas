' Jumps out of FOR loops pop them, so leaving a loop a hundred times never fills the loop
' stack; a jump inside the body keeps the loop; EXIT DO out of a FOR pops it while the outer
' loop goes on.
C% = 0
Again:
FOR I% = 1 TO 5
  IF I% = 2 THEN GOTO Out
NEXT
Out:
C% = C% + 1
IF C% < 100 THEN GOTO Again
PRINT "left"; C%; "loops at"; I%
FOR I% = 1 TO 3
  GOTO Inside
  PRINT "never"
Inside:
  PRINT I%;
NEXT
PRINT
T% = 0
FOR K% = 1 TO 60
  DO WHILE K% > 0
    FOR J% = 1 TO 3
      IF J% = 2 THEN EXIT DO
    NEXT
  LOOP
  T% = T% + J%
NEXT
PRINT "exit do"; K%; T%
FOR A% = 1 TO 2
  FOR B% = 1 TO 2
    FOR C% = 1 TO 2
      IF C% = 2 THEN GOTO Next2
    NEXT
  NEXT
Next2:
  PRINT A%; B%; C%;
NEXT
PRINT
' The subroutine's RETURN lands inside the loop it was called from; the loop goes on.
FOR I% = 1 TO 3
  GOSUB Sub1
NEXT
PRINT "gosub"; S%
STOP
Sub1:
S% = S% + I%
RETURN
