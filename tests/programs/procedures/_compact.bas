REM Chained to by chain_compact.bas: its COMMON names two integers, so C% starts at 0
COMMON A%, B%, T$, V()
DIM N(50)
FOR I% = 0 TO 50: N(I%) = -1: NEXT
PRINT A%; B%; C%; LEN(T$); RIGHT$(T$, 3)
PRINT V(0); V(1); V(2); V(3); N(0); N(50)
