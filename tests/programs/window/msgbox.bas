REM Message boxes of each button set and icon; the answer is DIALOG$(answer) = "1", the other
REM six answers "0"; a box nobody answers takes its default button
DIM T(6)
T(1) = 4 + 16: T(2) = 1 + 32: T(3) = 2 + 64: T(4) = 5: T(5) = 0: T(6) = 3 + 48 + 256
FOR I = 1 TO 6
  MESSAGEBOX "Box number" + STR$(I), "Question", T(I)
  R$ = ""
  FOR J = 1 TO 7: R$ = R$ + DIALOG$(J): NEXT
  PRINT "box"; I; "answers "; R$; " none ["; DIALOG$(8); "]"
NEXT
