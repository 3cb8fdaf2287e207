' A procedure left from inside its own FOR loops (EXIT SUB, EXIT FUNCTION, at every level of a
' recursion) takes those loops with it: the caller's next NEXT works on the caller's loop. A
' GOTO out of nested loops in a SUB still pops them, and a GOSUB never returned from inside a
' procedure ends with it too.
DECLARE FUNCTION G(X)
DECLARE FUNCTION Deep%(N%)
FOR I% = 1 TO 3
  CALL S(2)
  PRINT "i"; I%
NEXT
FOR I% = 1 TO 3
  PRINT G(I%);
NEXT
PRINT
FOR I% = 1 TO 2
  FOR J% = 1 TO 2
    CALL Jump(J%)
    PRINT I%; J%;
  NEXT
NEXT
PRINT
' Recursion: every level leaves its own loop early.
PRINT Deep%(4)
FOR I% = 1 TO 2
  GOSUB Twice
  PRINT "g"; I%
NEXT
PRINT "back"
STOP
Twice:
  CALL Leak(I%)
  RETURN
SUB S(N%)
  FOR K% = 1 TO 10
    IF K% = N% THEN EXIT SUB
  NEXT
END SUB
FUNCTION G(X)
  FOR K% = 1 TO 10
    IF K% = X THEN EXIT FUNCTION
    G = K%
  NEXT
END FUNCTION
SUB Jump(N%)
  FOR K% = 1 TO 5
    FOR L% = 1 TO 5
      IF L% = N% THEN GOTO Out
    NEXT
  NEXT
Out:
END SUB
FUNCTION Deep%(N%)
  FOR K% = 1 TO 3
    IF N% = 0 THEN
      Deep% = 0
      EXIT FUNCTION
    END IF
    Deep% = N% + Deep%(N% - 1)
    EXIT FUNCTION
  NEXT
END FUNCTION
SUB Leak(N%)
  GOSUB Inner
  PRINT "never";
  EXIT SUB
Inner:
  PRINT "leak"; N%;
  EXIT SUB
END SUB
