' Operator levels as the compiler orders them, integer and real arithmetic, string results.
A = 10: B = 4: C = 3
PRINT A - B - C
PRINT A + B - C
PRINT A / B
PRINT 7 \ 2
PRINT 7 MOD 3
PRINT -A + 1
PRINT A * -B
PRINT 2 ^ 3
PRINT (A + B) * C
X% = 300: Y% = 200
PRINT X% + Y%
PRINT X% / Y%
S$ = "AB" + "CD"
PRINT S$; LEN(S$)
PRINT MID$(S$, 2, 2); LEFT$(S$, 1); RIGHT$(S$, 1)
PRINT "ABC" < "ABD"
PRINT &HFF
PRINT 5 AND 3
PRINT 5 OR 2
