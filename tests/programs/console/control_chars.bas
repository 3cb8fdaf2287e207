REM Cursor control: 29 left, 30 up, 31 down, 11 home, 28 a blank; 7 and 12 draw nothing
PRINT "abc"; CHR$(29); "X"
PRINT "row2"
PRINT CHR$(30); CHR$(30); "up";
PRINT CHR$(31); CHR$(31); "down"
PRINT "a"; CHR$(28); "b"; CHR$(7)
PRINT CHR$(11); "H"
LOCATE 10, 1
PRINT "ten"
