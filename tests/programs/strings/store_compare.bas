' String comparison (a shorter string is smaller, then unsigned bytes), LSET padding, the
' MID$ statement, and a text built far beyond the first heap block.
PRINT "B" < "AA"; "AB" < "AC"; "abc" < "ABD"; "" < "A"; "X" = "X"
A$ = "HELLO"
LSET A$ = "X"
PRINT "["; A$; "]"; LEN(A$)
B$ = ""
LSET B$ = "X"
PRINT "["; B$; "]"
C$ = "HELLO"
MID$(C$, 2, 3) = "xyz"
PRINT C$
MID$(C$, 4, 9) = "12345"
PRINT C$
S$ = ""
FOR I% = 1 TO 300
  S$ = S$ + CHR$(65 + (I% MOD 26))
NEXT
PRINT LEN(S$); LEFT$(S$, 5); RIGHT$(S$, 3)
FOR I% = 1 TO 100
  T$ = S$ + S$
NEXT
PRINT LEN(T$); MID$(T$, 299, 4)
