' An array used without DIM has no dimensions: its first element is fatal error 523, never a
' read of memory that is not the array's.
SETERRLEVEL 5
PRINT "before"
X = U(1)
PRINT "never"
