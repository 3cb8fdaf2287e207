REM READ takes the DATA items in order across DATA statements; RESTORE restarts at a DATA line
DATA 1, 2.5, "Three, four"
READ A%, B, C$
PRINT A%; B; C$
MORE: DATA 10, 20, xyz, 5
READ X, Y: PRINT X + Y
READ W$, V%
PRINT "["; W$; "]"; V%
RESTORE MORE
READ Z, Z2
PRINT Z; Z2
