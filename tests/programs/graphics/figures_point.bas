REM Figures read back with POINT: line ends, box corners, STEP forms, arcs, fills that stop
REM at their border or leak through a gap, PSET and PRESET, POINT(0) and POINT(1). The text
REM stays in the top rows, the figures below it.
SCREEN 12
LINE (10, 250)-(20, 250), 4
A$ = "line:" + STR$(POINT(10, 250)) + STR$(POINT(19, 250)) + STR$(POINT(20, 250))
LINE (0, 270)-(10, 280), , B
B$ = "box:" + STR$(POINT(11, 275)) + STR$(POINT(5, 281)) + STR$(POINT(12, 275))
B$ = B$ + STR$(POINT(5, 282)) + STR$(POINT(0)) + STR$(POINT(1))
LINE -(50, 300), 2
C$ = "from the position:" + STR$(POINT(11, 281)) + STR$(POINT(49, 299))
C$ = C$ + STR$(POINT(0)) + STR$(POINT(1))
LINE (60, 310)-STEP(5, 5), 3, BF
D$ = "filled:" + STR$(POINT(60, 310)) + STR$(POINT(65, 315)) + STR$(POINT(66, 316))
D$ = D$ + STR$(POINT(0)) + STR$(POINT(1))
CIRCLE (200, 350), 30, 14
E$ = "circle:" + STR$(POINT(200, 320)) + STR$(POINT(170, 350))
E$ = E$ + STR$(POINT(229, 350)) + STR$(POINT(230, 350)) + STR$(POINT(0)) + STR$(POINT(1))
PAINT (200, 350), 1, 14
F$ = "fill inside:" + STR$(POINT(200, 350)) + STR$(POINT(185, 340)) + STR$(POINT(240, 350))
LINE (300, 300)-(340, 340), 5, B
PSET (300, 320), 0
PAINT (320, 320), 6, 5
G$ = "leak:" + STR$(POINT(320, 320)) + STR$(POINT(250, 320)) + STR$(POINT(600, 470))
PSET (500, 400), 9
PRESET (501, 400)
H$ = "pset:" + STR$(POINT(500, 400)) + STR$(POINT(501, 400)) + STR$(POINT(0)) + STR$(POINT(1))
PRINT A$: PRINT B$: PRINT C$: PRINT D$: PRINT E$: PRINT F$: PRINT G$: PRINT H$
PRINT "outside:"; POINT(-1, 0); POINT(640, 0); POINT(0, 480)
