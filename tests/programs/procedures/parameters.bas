' SUB parameters of every numeric type are stored back into variables and array elements, never
' into expressions; a string variable of 100 characters is lent to the SUB and comes back
' changed; an array parameter reaches the caller's elements and the caller keeps its array;
' locals start at 0 or empty on every call.
DIM V(3), L&(1), W$(1)
A% = 1: X = 1.5: L& = 100000
CALL Change(A%, X, L&)
PRINT A%; X; L&
V(2) = 2.5: L&(1) = 7
CALL Change(A% + 0, V(2), L&(1))
PRINT A%; V(2); L&(1)
CALL Change(3, 4.5, 70000)
S$ = STRING$(100, "a")
CALL Grow(S$)
PRINT LEN(S$); RIGHT$(S$, 3)
T$ = "keep"
PRINT LEN(S$ + T$); T$
CALL Fill(V())
PRINT V(0); V(1); V(2); V(3)
V(3) = 9
PRINT V(3)
CALL Fresh
CALL Fresh
STOP

SUB Change (N%, Y, M&)
  N% = N% + 10
  Y = Y * 2
  M& = M& + 1
END SUB

SUB Grow (G$)
  G$ = G$ + "xyz"
END SUB

SUB Fill (P())
  FOR K% = 0 TO 3
    P(K%) = K% * 10
  NEXT
END SUB

SUB Fresh
  PRINT "fresh"; C%; C; C&; "["; C$; "]"
  C% = 5: C = 5: C& = 5: C$ = "set"
END SUB
