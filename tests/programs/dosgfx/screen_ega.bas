REM On an EGA there is no SCREEN 12: error 1023, and the text screen stays as it was
SETERRLEVEL 5
COLOR 14, 1
PRINT "before"
SCREEN 12
PRINT "SCREEN 12:"; ERR; "mode"; SYSTEM(7); "text"; SYSTEM(1); SYSTEM(2)
