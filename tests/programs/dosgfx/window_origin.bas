REM Inside an emulated window the graphics statements count from its origin: LINE -(x, y)
REM starts at the graphics position, POINT(n) and POINT(x, y) take the origin off again
SCREEN 12
CREATEWINDOW 1, 0, 0, 7, 100, 100, 300, 200
SELECTWINDOW 1
PSET (10, 10), 14
LINE -(100, 100), 14
A$ = STR$(POINT(0)) + STR$(POINT(1)) + STR$(POINT(50, 50)) + STR$(POINT(-50, -50))
SELECTWINDOW 0
PRINT A$; POINT(150, 150); POINT(0); POINT(1)
