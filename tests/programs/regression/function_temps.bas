' A FUNCTION called inside an expression keeps the caller's temporaries: values computed
' before the call (an argument of a second call, the other side of an operator) are still
' there after it, for numbers and for texts, through recursion too.
DECLARE FUNCTION Fib%(N%)
DECLARE FUNCTION Sq(X)
DECLARE FUNCTION W$(N%)
DECLARE FUNCTION Rev$(T$)
PRINT Fib%(10); Fib%(15)
A = 3
PRINT (A * 2) + Sq(A + 1)
PRINT Sq(A + 1) + Sq(A * 2)
PRINT (A + 0.5) * 2 - Sq(A) / (A + 1)
A$ = "abc"
PRINT W$(1) + (A$ + "x")
PRINT MID$(W$(2), 1, 3) + (A$ + "yz")
PRINT Rev$("hello" + " world")
' The caller's texts stay the caller's, and the FUNCTION's own temporaries give their cells
' back: many calls in a loop do not fill the string heap.
FOR I% = 1 TO 30000
  B$ = W$(I%) + (A$ + "-----tail")
NEXT
PRINT B$
STOP
FUNCTION Fib%(N%)
  IF N% < 2 THEN
    Fib% = N%
  ELSE
    Fib% = Fib%(N% - 1) + Fib%(N% - 2)
  END IF
END FUNCTION
FUNCTION Sq(X)
  Sq = (X + 0) * (X + 0)
END FUNCTION
FUNCTION W$(N%)
  W$ = ("<" + STR$(N%)) + ">"
END FUNCTION
FUNCTION Rev$(T$)
  IF LEN(T$) <= 1 THEN
    Rev$ = T$
  ELSE
    Rev$ = Rev$(MID$(T$, 2, LEN(T$) - 1)) + (LEFT$(T$, 1) + "")
  END IF
END FUNCTION
