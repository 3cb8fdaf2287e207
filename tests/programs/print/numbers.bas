REM Number texts of PRINT: by the kind of the item, with the sign position and a blank after
A% = 5
PRINT A%
A% = -5
PRINT A%
PRINT 1 / 3
PRINT 10000000
PRINT 0.00001
PRINT 7 / 2
L& = 123456
L& = L& * 1000 + 789
PRINT L&
PRINT L& + 0
X = 2.5
PRINT X; -X
B% = 300 * 300
PRINT B%
PRINT 3 < 4; 4 < 3
PRINT "A"; "B"
PRINT
PRINT 100000; 0.0001; 1500000 * 10
