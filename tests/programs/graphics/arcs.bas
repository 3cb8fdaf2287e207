REM CIRCLE arcs: positive angles draw the arc alone, negative ones add radius lines; an aspect
REM below 1 flattens, above 1 narrows. The bounding box's right and bottom edges are outside.
SCREEN 12
CIRCLE (100, 300), 50, 15, 0, 1.5708
A$ = "quarter:" + STR$(POINT(149, 299)) + STR$(POINT(100, 250))
A$ = A$ + STR$(POINT(50, 300)) + STR$(POINT(100, 349))
CIRCLE (300, 300), 50, 15, -1, -2
B$ = "radius lines:" + STR$(POINT(300, 300)) + STR$(POINT(301, 299)) + STR$(POINT(0)) + STR$(POINT(1))
CIRCLE (500, 300), 50, 15, , , .5
C$ = "flat:" + STR$(POINT(549, 300)) + STR$(POINT(500, 275)) + STR$(POINT(500, 250))
CIRCLE (100, 420), 25, 15, , , 2
D$ = "narrow:" + STR$(POINT(100, 395)) + STR$(POINT(111, 420)) + STR$(POINT(124, 420))
PRINT A$: PRINT B$: PRINT C$: PRINT D$
