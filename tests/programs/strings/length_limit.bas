' A text can be longer than 2048 characters in storage, but every read of a variable delivers
' its first 2048 and the functions stop there too. Texts that are replaced give their cells back,
' so thousands of long assignments never exhaust the heap.
A$ = STRING$(2000, "a") + STRING$(100, "b")
PRINT LEN(A$); RIGHT$(A$, 2); MID$(A$, 2000, 3)
B$ = A$ + "c"
PRINT LEN(B$); RIGHT$(B$, 1); A$ = B$
C$ = LEFT$(A$, 5000)
PRINT LEN(C$); LEN(SPACE$(2048)); LEN(A$ + A$)
FOR I% = 1 TO 3000
  S$ = STRING$(100, 65 + (I% MOD 26))
NEXT
PRINT LEN(S$); LEFT$(S$, 2)
DIM T$(300)
FOR R% = 1 TO 10
  FOR I% = 0 TO 300
    T$(I%) = STRING$(50, 48 + R%)
  NEXT
  FOR I% = 0 TO 300 STEP 2
    T$(I%) = ""
  NEXT
NEXT
PRINT LEN(T$(0)); LEN(T$(1)); LEFT$(T$(299), 3)
