REM A graphics SCREEN keeps the text screen as it was: SCREEN 0 shows it again, with the text
REM printed in graphics gone with the picture, and the cursor where graphics left it
PRINT "before graphics"
SCREEN 12
CIRCLE (100, 100), 50, 14
PRINT "in graphics"
SCREEN 0
PRINT "back in text"; CSRLIN
COLOR 14, 1
PRINT "yellow"
