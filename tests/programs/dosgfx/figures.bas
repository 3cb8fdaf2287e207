REM The figures in SCREEN 12, read back with POINT: every STEP and box form of LINE and where
REM each leaves the graphics position, CIRCLE's angles, radius lines and aspect, PAINT, PSET
REM and PRESET with their default colours, and the five PUT actions
REM The results are printed at the end, so that no text covers what is read.
DIM R$(40)
SCREEN 12
PSET (10, 10): LINE -(20, 20)
R$(N%) = "line from the position:" + STR$(POINT(15, 15)) + STR$(POINT(0)) + STR$(POINT(1)): N% = N% + 1
LINE STEP(5, 0)-(40, 20)
R$(N%) = "step first:" + STR$(POINT(30, 20)) + STR$(POINT(23, 20)) + STR$(POINT(24, 20)) + STR$(POINT(0)) + STR$(POINT(1)): N% = N% + 1
LINE STEP(0, 5)-STEP(10, 0)
R$(N%) = "step both:" + STR$(POINT(40, 25)) + STR$(POINT(50, 25)) + STR$(POINT(51, 25)) + STR$(POINT(0)) + STR$(POINT(1)): N% = N% + 1
LINE (60, 30)-STEP(10, 10)
R$(N%) = "step second:" + STR$(POINT(65, 35)) + STR$(POINT(70, 40)) + STR$(POINT(0)) + STR$(POINT(1)): N% = N% + 1
LINE (100, 200)-(120, 220), 4, B
R$(N%) = "box:" + STR$(POINT(100, 210)) + STR$(POINT(120, 220)) + STR$(POINT(110, 210)) + STR$(POINT(0)) + STR$(POINT(1)): N% = N% + 1
LINE (150, 220)-(130, 200), 4, BF
R$(N%) = "filled box:" + STR$(POINT(140, 210)) + STR$(POINT(130, 200)) + STR$(POINT(129, 200)) + STR$(POINT(0)) + STR$(POINT(1)): N% = N% + 1
LINE -(160, 230), 5, B
A$ = "box without a first point:" + STR$(POINT(140, 210)) + STR$(POINT(155, 225))
R$(N%) = A$ + STR$(POINT(155, 230)) + STR$(POINT(0)) + STR$(POINT(1)): N% = N% + 1
LINE STEP(10, 10)-STEP(10, 10), 2, BF
R$(N%) = "box of steps:" + STR$(POINT(175, 245)) + STR$(POINT(169, 239)) + STR$(POINT(0)) + STR$(POINT(1)): N% = N% + 1
LINE (200, 200)-STEP(10, 10), 3, B
R$(N%) = "box to a step:" + STR$(POINT(210, 205)) + STR$(POINT(205, 205)) + STR$(POINT(0)) + STR$(POINT(1)): N% = N% + 1
CIRCLE (100, 100), 50, , -1.5708, 3.1416
R$(N%) = "arc 90 to 180, a line from the start:" + STR$(POINT(50, 100)) + STR$(POINT(150, 100)) + STR$(POINT(100, 150)): N% = N% + 1
A$ = "  start line" + STR$(POINT(100, 75) + POINT(101, 75)) + " no end line"
R$(N%) = A$ + STR$(POINT(75, 100)) + " at" + STR$(POINT(0)) + STR$(POINT(1)): N% = N% + 1
CIRCLE (300, 100), 40, 14, , , 2
R$(N%) = "aspect 2:" + STR$(POINT(320, 100)) + STR$(POINT(300, 60)) + STR$(POINT(300, 140)) + STR$(POINT(340, 100)): N% = N% + 1
CIRCLE (400, 100), 40, 14, , , .5
R$(N%) = "aspect .5:" + STR$(POINT(440, 100)) + STR$(POINT(400, 80)) + STR$(POINT(400, 60)): N% = N% + 1
LINE (450, 300)-(500, 350), 4, B
PAINT (460, 310), 2, 4
R$(N%) = "paint:" + STR$(POINT(475, 325)) + STR$(POINT(450, 325)) + STR$(POINT(449, 325)) + STR$(POINT(0)) + STR$(POINT(1)): N% = N% + 1
COLOR 9
LINE (520, 300)-(560, 340), 4, B
PAINT (530, 310), , 4
R$(N%) = "paint in the foreground:" + STR$(POINT(540, 320)): N% = N% + 1
PSET (600, 400): PRESET (601, 400): PSET (602, 400), 12
R$(N%) = "pset, preset:" + STR$(POINT(600, 400)) + STR$(POINT(601, 400)) + STR$(POINT(602, 400)) + STR$(POINT(0)) + STR$(POINT(1)): N% = N% + 1
DIM IMG%(40)
LINE (0, 400)-(3, 403), 5, BF
GET (0, 400)-(3, 403), IMG%(0)
LINE (20, 400)-(75, 403), 3, BF
PUT (20, 400), IMG%(0),PSET
PUT (30, 400), IMG%(0),PRESET
PUT (40, 400), IMG%(0),AND
PUT (50, 400), IMG%(0),OR
PUT (60, 400), IMG%(0),XOR
PUT (70, 400), IMG%(0)
A$ = "put 5 on 3:" + STR$(POINT(21, 401)) + STR$(POINT(31, 401)) + STR$(POINT(41, 401))
R$(N%) = A$ + STR$(POINT(51, 401)) + STR$(POINT(61, 401)) + STR$(POINT(71, 401)): N% = N% + 1
PRINT FONT$(1); DEVICE(5)
FOR I% = 0 TO N% - 1: PRINT R$(I%): NEXT
