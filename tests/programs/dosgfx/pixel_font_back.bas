REM The program's font selection is given back when a message box in pixel mode closes: FONT,
REM DLEN and the console text are the triplex font's again, and the box's place is restored
SCREEN 1000
LINE (100, 40)-(420, 200), 4, BF
CREATEFONT 1, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "1"
SELECTFONT 1
LOCATE 0, 0: PRINT "Before"; FONT(1); FONT(6); FONT(7); DLEN("mmm")
MESSAGEBOX "Go on?", "Question", 4 + 32
PRINT "After"; FONT(1); FONT(6); FONT(7); DLEN("mmm"); DIALOG$(6)
SELECTFONT 0
PRINT "Slot 0"; FONT(1); DLEN("m")
