REM A runtime error in a graphics mode is seen on the graphics screen: DOS's standard output
REM goes through the BIOS, which draws it there (COLOR in SCREEN 2 cannot be trapped)
SCREEN 2
LINE (0, 150)-(639, 199), 1, BF
PRINT "MODE 2"
COLOR 1
