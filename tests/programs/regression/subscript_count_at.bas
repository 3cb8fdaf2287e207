' An element with more subscripts than its array has dimensions is fatal error 523, trapped or
' not, reported at the offset just past the count byte (the subscripts are never read).
DIM A(5)
SETERRLEVEL 5
A(1) = 2
PRINT A(1)
A(1, 2) = 3
PRINT "never"
