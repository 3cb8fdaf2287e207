REM A message box in pixel mode after SELECTFONT of a large triplex font: the box is drawn in the
REM control text style (the default font a cell of the mode high), its static text and icon on
REM the dialog background; stdin ends while it waits, so the picture shows it open
SCREEN 1000
CREATEFONT 1, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "1"
SELECTFONT 1
LOCATE 0, 0: PRINT "Big"; FONT(1); DLEN("m"); FONT(7)
MESSAGEBOX "Saved all files", "Triplex", 64
PRINT "not reached"
