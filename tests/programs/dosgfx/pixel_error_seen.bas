REM A runtime error in pixel mode is seen on the graphics screen, written as console text
REM in the program's font at the graphics position
SCREEN 1000
LINE (0, 300)-(639, 479), 1, BF
CREATEFONT 1, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "1"
SELECTFONT 1
LOCATE 0, 0: PRINT "PIXEL"
SELECTFONT 5
