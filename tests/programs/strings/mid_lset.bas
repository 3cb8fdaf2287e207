' The MID$ statement never changes the length: a replacement shorter than the count gives only
' its own characters, a start beyond the end or a count of 0 changes nothing. LSET pads an array
' element to its old length.
C$ = "HELLO"
MID$(C$, 2, 5) = "ab"
PRINT C$;
MID$(C$, 9, 2) = "zz"
PRINT C$;
MID$(C$, 1, 0) = "q"
PRINT C$;
MID$(C$, 4, 1) = "xyz"
PRINT C$
DIM E$(1)
E$(1) = "abcdef"
LSET E$(1) = "Z"
PRINT "["; E$(1); "]"
LSET E$(1) = "longer than before"
PRINT "["; E$(1); "]"
