' SUB parameters are copied back into variables and elements; FUNCTION parameters are not.
DECLARE FUNCTION Twice% (N%)
DIM B%(3)
A% = 10
S$ = "old"
CALL Bump(A%, S$)
PRINT A%; S$
CALL Bump(B%(2), S$)
PRINT B%(2); S$
CALL Bump(5, "literal")
PRINT Twice%(A%); A%
STOP

SUB Bump (N%, T$)
  N% = N% + 1
  T$ = T$ + "+"
END SUB

FUNCTION Twice% (N%)
  Twice% = N% * 2
  N% = 0
END FUNCTION
