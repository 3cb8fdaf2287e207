' The mathematics errors of powers and of the trigonometric functions, trapped: ERR gets
' 2000 + the error type, the library's notice follows, and the routine gives its default result.
SETERRLEVEL 5
Z = 0: N = -1: T = 10: T2 = 2: H = -400.5
X = Z ^ 0: PRINT "0^0"; ERR; X
ERR = 0
X = Z ^ N: PRINT "0^-1"; ERR; X > 1000000
ERR = 0
X = 2 ^ 0.5: Y = (0 - 8) ^ 3: PRINT "fine"; ERR; X; Y
X = (0 - 8) ^ 0.5: PRINT "neg^half"; ERR
ERR = 0
B = T ^ 400: PRINT "whole"; ERR; B > 1000000
X = B ^ 2: PRINT "inf^2"; ERR; X > 1000000
ERR = 0
X = B ^ N: PRINT "inf^-1"; ERR; X
ERR = 0
X = T ^ 400.5: PRINT "over"; ERR; X > 1000000
ERR = 0
X = T ^ H: PRINT "under"; ERR; X
ERR = 0
X = SIN(T2 ^ 53): PRINT "sin"; ERR
ERR = 0
X = COS(T2 ^ 60): PRINT "cos"; ERR
ERR = 0
X = TAN(T2 ^ 54): PRINT "tan"; ERR
ERR = 0
PRINT "atn"; ATN(T2 ^ 60); ERR
