REM DIM sizes arrays of every type and several dimensions; elements start as 0 or empty
DIM A(3), B%(2, 3), C$(2), D&(1)
FOR I% = 0 TO 3
A(I%) = I% * 1.5
NEXT I%
B%(1, 2) = 7
B%(2, 3) = -4
C$(1) = "one"
D&(1) = 100000
PRINT A(0); A(3); B%(1, 2); B%(2, 3); B%(0, 0)
PRINT "["; C$(0); "]["; C$(1); "]"; D&(1)
N% = 5
DIM E(N% + 1)
E(6) = 9
PRINT E(6)
