' Every element of a two- and a three-dimensional array is its own; each subscript is checked
' against its own dimension (B(0, 4) is outside although the array has 12 elements); subscripts
' truncate toward zero; a second DIM makes a fresh, zeroed array; large arrays grow the space.
DIM B(2, 3), C%(1, 1, 1), S$(2)
FOR R% = 0 TO 2
  FOR K% = 0 TO 3
    B(R%, K%) = R% * 10 + K%
  NEXT
NEXT
FOR R% = 0 TO 2
  FOR K% = 0 TO 3
    PRINT B(R%, K%);
  NEXT
NEXT
PRINT
N% = 0
FOR I% = 0 TO 1: FOR J% = 0 TO 1: FOR K% = 0 TO 1
  N% = N% + 1: C%(I%, J%, K%) = N%
NEXT: NEXT: NEXT
PRINT C%(0, 0, 0); C%(0, 1, 0); C%(1, 0, 0); C%(1, 1, 1)
PRINT B(1.9, 2.9); B(-0.5, 0)
SETERRLEVEL 5
X = B(0, 4)
PRINT "b(0,4)"; ERR; X
ERR = 0
B(0, 4) = 99
PRINT "store"; ERR; B(1, 0)
SETERRLEVEL 0
S$(2) = STRING$(40, "s")
S$(2) = S$(2) + "!"
PRINT LEN(S$(2)); RIGHT$(S$(2), 2); "["; S$(0); "]"
DIM D(3)
D(1) = 5
DIM D(3)
PRINT "redim"; D(1)
DIM G(10000), H%(10000)
G(10000) = 1.5: H%(10000) = -7: G(0) = 2
PRINT G(10000); H%(10000); G(0); B(2, 3)
