REM The graphics errors, trapped: each statement that fails changes nothing; COLOR in
REM SCREEN 2 (237) cannot be trapped and ends the program
SETERRLEVEL 5
DIM A%(10), S$(5)
LINE (0, 0)-(10, 10): PRINT "LINE in text mode"; ERR: ERR = 0
PSET (1, 1): PRINT "PSET in text mode"; ERR: ERR = 0
CIRCLE (5, 5), 3: PRINT "CIRCLE in text mode"; ERR: ERR = 0
PAINT (5, 5): PRINT "PAINT in text mode"; ERR: ERR = 0
POSITION 10, 10: PRINT "POSITION below 1000"; ERR: ERR = 0
PALETTE 1, 2: PRINT "PALETTE without a palette"; ERR: ERR = 0
SCREEN 5: PRINT "SCREEN 5"; ERR; SYSTEM(7): ERR = 0
SCREEN 12
COLOR 16: PRINT "COLOR 16 in SCREEN 12"; ERR: ERR = 0
GET (0, 0)-(3, 3), S$(1): PRINT "GET into a string array"; ERR: ERR = 0
PUT (0, 0), S$(1): PRINT "PUT from a string array"; ERR: ERR = 0
GET (0, 0)-(10, 10), A%(0): PRINT "GET too big for the array"; ERR: ERR = 0
A%(0) = 0: A%(1) = 100 * 256: A%(2) = 100 * 256
PUT (0, 0), A%(0): PRINT "PUT of more than the array holds"; ERR: ERR = 0
A%(1) = 0
PUT (0, 0), A%(0): PRINT "PUT of width 0"; ERR
SCREEN 12, 256
PRINT SYSTEM(5); SYSTEM(6)
COLOR 300: PRINT "COLOR 300 with 256 colours"; ERR: ERR = 0
COLOR 255: PRINT "COLOR 255"; ERR
PRINT "SCREEN 2 next"
SCREEN 2
COLOR 1
PRINT "not reached"
