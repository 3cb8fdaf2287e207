' The array space's limits: two arrays of 56003 bytes fit (Windows grows the space while its
' usable size is not above 59999, DOS has a fixed block), a third is fatal error 524 on both.
DIM A(14000)
PRINT "a"
DIM B(14000)
PRINT "b"
DIM C(14000)
PRINT "c"
