' The last unquoted item of a DATA statement reads without the blank that ends the line's
' text, at the end of a line and before a ":"; an item before a comma keeps its blanks, a
' quoted item keeps everything inside its quotes.
DATA RED, GREEN, BLUE
DATA ONE , TWO   : DATA " X "
READ A$, B$, C$
PRINT "["; A$; "]["; B$; "]["; C$; "]"; LEN(C$)
READ D$, E$, F$
PRINT "["; D$; "]["; E$; "]["; F$; "]"
