REM The keyboard in a program's dialog: the name field starts with its text selected and typing
REM replaces it; Alt+letter presses the item with that "&" mnemonic (a static text gives the
REM focus to the field after it), the letter alone does so while the focus is not in a field;
REM the arrow keys move round an option group and choose; OK is disabled while the field is
REM empty, so Enter does nothing then; Escape cancels
DIM D$(9)
D$(1) = "LT, 2, 1, 10, 1, 10, &Name:"
D$(2) = "E, 12, 1, 20, 1, 11, Ann"
D$(3) = "R, 2, 3, 15, 1, 21, &Red,1"
D$(4) = "R, 2, 4, 15, 1, 22, &Green"
D$(5) = "R, 2, 5, 15, 1, 23, &Blue"
D$(6) = "CH, 20, 3, 15, 1, 30, &Loud"
D$(7) = "OK, 2, 7, 8, 2, 1, OK"
D$(8) = "P, 12, 7, 10, 2, 2, Cancel"
D$(9) = "P, 24, 7, 10, 2, 50, &Apply"
FOR T = 1 TO 3
  DIALOG D$(1), 9, 5, 3, 36, 10, "Keys"
  PRINT "name ["; DIALOG$(11); "] options "; DIALOG$(21); DIALOG$(22); DIALOG$(23);
  PRINT " loud "; DIALOG$(30); " ok "; DIALOG$(1); " apply "; DIALOG$(50)
NEXT
