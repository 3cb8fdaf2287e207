REM INPUT in a graphics mode: the cell at the cursor is shown inverted while a key is awaited,
REM and put back as it was once the line is done; the picture under it stays
SCREEN 12
LINE (0, 0)-(639, 479), 1, BF
LOCATE 5, 5: INPUT "Name"; N$
PRINT "Hello, "; N$
