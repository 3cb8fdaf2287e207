' A numeric literal with an exponent, signed or not, is one number: the sign after its E is
' not an operator. A name ending in E keeps its minus, and a minus after a literal is one.
PRINT 8.84361E-04; 2.5E+2; 1E3; 1.5E-2 * 2
PRINT -2.5E+2; 3 - 1E+1; 2E-1^2; .5E-1
X = 6.02E+23: PRINT X
A1E = 10: PRINT A1E-3
IF 1E-3 < 2E-3 THEN PRINT "less"
PRINT SQR(1E+4) + 1E-1; LEN(STR$(1E+2))
N = 0
FOR I = 1E+1 TO 3E+1 STEP 1E+1: N = N + 1: NEXT
PRINT N; I
