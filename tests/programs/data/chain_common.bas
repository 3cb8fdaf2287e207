REM CHAIN runs another program; the variables both programs name in COMMON keep their values
COMMON N%, T$, X, L&, V()
N% = 42
T$ = "kept"
X = 1.5
L& = 70000
DIM V(2)
V(2) = 8
LOST% = 9
PRINT "chaining"
CHAIN "_CHAINED.EXE"
PRINT "not reached"
