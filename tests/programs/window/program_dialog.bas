REM DIALOG built from strings: every kind of item; DIALOG$ gives the text fields' texts and the
REM states of the buttons; an option button given 1 starts checked, picking another unchecks it
DIM D$(14)
D$(1) = "LT, 2, 1, 20, 1, 10, Your name:"
D$(2) = "E, 2, 2, 20, 1, 11, Ann"
D$(3) = "G, 24, 1, 18, 5, 12, Colour"
D$(4) = "R, 25, 2, 15, 1, 21, Red,1"
D$(5) = "R, 25, 3, 15, 1, 22, Green"
D$(6) = "R, 25, 4, 15, 1, 23, Blue"
D$(7) = "CH, 2, 4, 20, 1, 30, Loud"
D$(8) = "COLOUR, 1, 1, 1, 1, 99, not an item"
D$(9) = "LI, 2, 6, 20, 3, 40, "
D$(10) = "LT, 24, 6, 18, 1, 41, Files:"
D$(11) = "FL, 24, 7, 18, 3, 42, *.XYZ,0"
D$(12) = "FNW, 2, 10, 20, 1, 43, new.xyz"
D$(13) = "OK, 24, 10, 8, 2, 1, OK"
D$(14) = "P, 34, 10, 8, 2, 2, Cancel"
OPEN "ONE.XYZ" FOR OUTPUT AS #1: CLOSE #1
DIALOG D$(1), 14, 5, 3, 44, 13, "Settings"
FOR I = 10 TO 43
  R$ = DIALOG$(I)
  IF R$ <> "" THEN PRINT I; "["; R$; "]"
NEXT
PRINT "OK"; DIALOG$(1); " none ["; DIALOG$(99); "]"
D$(2) = "E, 2, 2, 20"
DIALOG D$(1), 2, 5, 3, 44, 13, "Short"
