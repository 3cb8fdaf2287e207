REM A repaint of the window (a font change) while the output's scrolls are still to be drawn,
REM then more output that scrolls: both pictures are those of drawing at once
FOR i = 1 TO 40
  PRINT "before"; i; STRING$(i, "-")
NEXT i
SCROLLAREA 1, 10, 80, 20
INPUT a$
FOR i = 1 TO 15
  PRINT "in the area"; i
NEXT i
INPUT b$
