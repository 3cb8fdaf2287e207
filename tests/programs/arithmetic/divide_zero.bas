' Division by zero is error 1005 for /, \ and MOD in integer and in real arithmetic (a divisor
' that truncates to 0 counts). Trapped, the operation gives 0 and the rest of the expression is
' still evaluated; untrapped, MOD by zero ends the program like the divisions.
SETERRLEVEL 5
A% = 7: Z% = 0
PRINT (A% \ Z%) + 1; ERR
ERR = 0
PRINT (A% MOD Z%) + 2; ERR
ERR = 0
PRINT (7 / 0) + 3; ERR
ERR = 0
X = 5 \ 0.5: PRINT "real \"; ERR
ERR = 0
PRINT 5 MOD 0.5; ERR
ERR = 0
PRINT 5 MOD 1.5; ERR
SETERRLEVEL 0
PRINT "off"
PRINT A% MOD Z%
PRINT "never"
