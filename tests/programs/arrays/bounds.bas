' Subscripts outside 0 to the bound are runtime error 1058 (trappable); nothing outside the
' array is read or written. DIM with a fractional bound, several dimensions.
DIM A%(5), B(2, 3), C$(1)
A%(5) = 7
B(1, 2) = 1.5
C$(1) = "text"
PRINT A%(5); B(1, 2); C$(1)
SETERRLEVEL 5
A%(6) = 99
PRINT ERR; A%(5)
ERR = 0
X% = A%(-1)
PRINT ERR; X%
DIM F%(1.9)
F%(1) = 3
PRINT F%(1)
SETERRLEVEL 7
B(3, 0) = 1
PRINT "never"
