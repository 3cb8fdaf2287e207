' An array used without DIM has no dimensions: its first element is fatal error 523, reported
' at the offset just past the element's count byte, where the check is made.
SETERRLEVEL 5
PRINT "before"
X = U(1)
PRINT "never"
