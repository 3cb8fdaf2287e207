REM Graphics in window slots: each user window has its own picture, graphics position and
REM size; drawing in one leaves the others alone, and a window that is uncovered shows again
REM what it had; SELECTWINDOW while output goes to a bitmap does nothing. A backing bitmap
REM larger than any window is error 1050 and the slot stays free
SETERRLEVEL 5
SCREEN 12
PSET (10, 100), 2
LINE (300, 200)-(600, 400), 4, BF
CREATEWINDOW 1, 0, 0, 1, 20, 20, 200, 150
CREATEWINDOW 2, 0, 0, 6, 150, 100, 200, 150
SELECTWINDOW 2
LINE (0, 40)-(60, 100), 15, BF
PRINT "two"; SYSTEM(1); SYSTEM(2); SYSTEM(18); POINT(10, 100)
SELECTWINDOW 1
CIRCLE (100, 75), 50, 14
LINE (10, 90)-(30, 110), 12
PRINT "one"; SYSTEM(18); POINT(20, 100); POINT(0); POINT(1)
SELECTWINDOW 0
PRINT "main"; SYSTEM(18); POINT(10, 100); POINT(0); POINT(1): A$ = INKEY$
SELECTWINDOW 1
DESTROYWINDOW 2
PRINT "uncovered"; POINT(100, 25)
CREATEWINDOW 3, 0, 0, 1, 0, 0, 5000, 100
PRINT "error"; ERR: ERR = 0
SELECTWINDOW 3
CREATEBITMAP 1, 0, 64, 48
SELECTBITMAP 1
SELECTWINDOW 0
SELECTBITMAP 0
PRINT "still"; SYSTEM(18): A$ = INKEY$
