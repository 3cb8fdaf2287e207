' What a SUB shares and what it does not: the same variable passed twice gets the last
' parameter's value back; a variable lent twice keeps a sound text; local arrays and texts are
' given back at every return (200 calls); GOSUB and FOR inside a SUB use the shared stacks; an
' error trapped in a procedure is seen by the main program; a local integer loop wraps at 32767.
DECLARE FUNCTION Half(X)
SETERRLEVEL 5
A% = 5
CALL Both(A%, A%)
PRINT A%
S$ = STRING$(20, "s")
CALL Twice(S$, S$)
PRINT S$
FOR K% = 1 TO 200
  CALL Local(K%)
NEXT
PRINT "locals released"; K%
CALL Errs
PRINT "main sees"; ERR
ERR = 0
PRINT Half(0); ERR
CALL Loops
PRINT
STOP
SUB Both (X%, Y%)
  X% = 1: Y% = 2
END SUB
SUB Twice (P$, Q$)
  P$ = STRING$(20, "x")
  R$ = STRING$(20, "y")
  PRINT Q$
END SUB
SUB Local (N%)
  DIM L(1000)
  L(1000) = N%
  T$ = STRING$(500, "t")
  GOSUB Inner
  IF N% = 200 THEN PRINT L(1000); LEN(T$)
  EXIT SUB
Inner:
  FOR J% = 1 TO 2
    L(J%) = J%
  NEXT
  RETURN
END SUB
SUB Errs
  X = ASC("")
END SUB
FUNCTION Half(X)
  Half = 1 / X
END FUNCTION
SUB Loops
  N% = 0
  FOR I% = 32765 TO 32767
    N% = N% + 1
    IF N% = 5 THEN EXIT SUB
    PRINT I%;
  NEXT
  PRINT "never"
END SUB
