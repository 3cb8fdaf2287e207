REM SCREEN 8 on a 480-line screen doubles every line: a pixel is two, POINT and SYSTEM report
REM the program's own coordinates
SCREEN 8
PSET (10, 100), 14
A$ = "pset:" + STR$(POINT(10, 100)) + STR$(POINT(0)) + STR$(POINT(1))
LINE (20, 100)-(120, 150), 12, B
CIRCLE (320, 120), 60, 10
PAINT (320, 120), 9, 10
LINE (400, 100)-(500, 180), 11
B$ = "box:" + STR$(POINT(121, 125)) + STR$(POINT(70, 151)) + STR$(POINT(0)) + STR$(POINT(1))
PRINT A$: PRINT B$
PRINT "window:"; SYSTEM(1); SYSTEM(2); SYSTEM(3); SYSTEM(4); SYSTEM(7)
