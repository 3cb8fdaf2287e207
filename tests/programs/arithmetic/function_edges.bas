' INT and FIX at the ends of the integer range and near whole numbers, ABS of the smallest
' integer, IRND with an empty range, and the functions that truncate a count or a code.
A% = -32768
PRINT INT(-32768.5); INT(32767.5); INT(-0.5); FIX(-0.9999); INT(-1); INT(0.99999999); ABS(A%)
PRINT IRND(5, 1); IRND(3, 3); CHR$(65.9); "["; SPACE$(2.9); "]"; ASC(CHR$(255)); LEN(STRING$(2.7, "ab"))
L& = 100000: M& = L& * L&
PRINT M&; L& * 3
