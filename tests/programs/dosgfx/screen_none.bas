REM Without a graphics adapter every graphics SCREEN is error 1023 and the text stays
SETERRLEVEL 5
SCREEN 2: PRINT "SCREEN 2:"; ERR: ERR = 0
SCREEN 1000: PRINT "SCREEN 1000:"; ERR; SYSTEM(7): ERR = 0
SCREEN 0: PRINT "SCREEN 0:"; ERR
