REM The DOS graphics errors, trapped: each failing statement changes nothing; COLOR in
REM SCREEN 2 (237) cannot be trapped and ends the program
SETERRLEVEL 5
DIM A%(10), S$(5), B%(200)
LINE (0, 0)-(10, 10): PRINT "LINE in text mode"; ERR: ERR = 0
PSET (1, 1): PRINT "PSET in text mode"; ERR: ERR = 0
PRESET (1, 1): PRINT "PRESET in text mode"; ERR: ERR = 0
CIRCLE (5, 5), 3: PRINT "CIRCLE in text mode"; ERR: ERR = 0
PAINT (5, 5): PRINT "PAINT in text mode"; ERR: ERR = 0
GET (0, 0)-(3, 3), A%(0): PRINT "GET in text mode"; ERR: ERR = 0
PUT (0, 0), A%(0): PRINT "PUT in text mode"; ERR: ERR = 0
POSITION 10, 10: PRINT "POSITION ignored"; ERR
PALETTE 1, 2: PRINT "PALETTE in text mode"; ERR
SCREEN 5: PRINT "SCREEN 5"; ERR; SYSTEM(7): ERR = 0
SCREEN 13: PRINT "SCREEN 13"; ERR; SYSTEM(7): ERR = 0
SCREEN 8
COLOR 4: COLOR 16: PRINT "COLOR 16 in SCREEN 8"; ERR: ERR = 0
COLOR 15: PRINT "COLOR 15"; ERR
LINE (0, 100)-(100, 100): PRINT "white line"; POINT(50, 100)
LINE (0, 110)-(20, 120), , BF: PRINT "white bar"; POINT(10, 115)
GET (0, 0)-(3, 3), S$(1): PRINT "GET into a string array"; ERR: ERR = 0
PUT (0, 0), S$(1): PRINT "PUT from a string array"; ERR: ERR = 0
GET (0, 0)-(40, 40), A%(0): PRINT "GET too big for the array"; ERR: ERR = 0
B%(0) = 600: B%(1) = 100
PUT (0, 0), B%(0): PRINT "PUT of more than the array holds"; ERR: ERR = 0
SCREEN 12
COLOR 40: PRINT "COLOR 40 in SCREEN 12"; ERR; "drawn in"; : PSET (5, 5): PRINT POINT(5, 5)
PRINT "SCREEN 2 next"
SCREEN 2
COLOR 1
PRINT "not reached"
