' Recursive FUNCTIONs: a long result, a string result built on the way back, EXIT FUNCTION,
' twenty nested calls; a numeric result is delivered as a single.
DECLARE FUNCTION Fact&(N%)
DECLARE FUNCTION Rev$(S$)
DECLARE FUNCTION Depth%(N%)
L& = Fact&(12)
PRINT L&; Fact&(5)
PRINT Rev$("recursion"); "|"; Rev$("")
PRINT Depth%(0)
STOP
FUNCTION Fact&(N%)
  IF N% <= 1 THEN
    Fact& = 1
  ELSE
    Fact& = N% * Fact&(N% - 1)
  END IF
END FUNCTION
FUNCTION Rev$(S$)
  IF LEN(S$) <= 1 THEN
    Rev$ = S$
    EXIT FUNCTION
  END IF
  Rev$ = Rev$(MID$(S$, 2, LEN(S$) - 1)) + LEFT$(S$, 1)
END FUNCTION
FUNCTION Depth%(N%)
  IF N% < 20 THEN Depth% = Depth%(N% + 1) ELSE Depth% = N%
END FUNCTION
