REM INT and FIX by the old recipes, ABS, SQR, powers, integer division and MOD
PRINT INT(-2.5); INT(2.9999999); INT(40000); FIX(-2.5); FIX(2.5)
PRINT ABS(-3.5); SQR(16); SQR(2)
PRINT 2 ^ 10; 2 ^ 0.5; (-8) ^ 3
A% = -7
B% = 2
PRINT A% \ B%; A% MOD B%; A% / B%
PRINT SIN(0); COS(0); ATN(1) * 4
