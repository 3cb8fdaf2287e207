REM The script names what it acts on: buttons by caption or id, menu items by text, a dialog's
REM edit field by id, the file in a file dialog, a dialog's button by caption
MAINMENU "&File", "", "", "", "", "", 0, 0, 0, 0, ""
ADDSUBMENU 1, "&Open...", 79
ADDSUBMENU 1, "E&xit", 88
CBUTTON "Go", 71, 0,"P", 0, 41, 2, 8, 2, 0, 7
CBUTTON "Stop", 83, 0,"P", 0, 51, 2, 8, 2, 0, 7
M = MOUSEON
OPEN "NOTES.TXT" FOR OUTPUT AS #1: CLOSE #1
DIM D$(3)
D$(1) = "E, 2, 2, 20, 1, 11, "
D$(2) = "OK, 2, 4, 8, 2, 1, OK"
D$(3) = "P, 12, 4, 8, 2, 2, Cancel"
DO
  K$ = INKEY$
  IF K$ = "G" OR K$ = "S" THEN PRINT "button "; K$
  IF K$ = "O" THEN
    OPENFILEREAD "Text" + CHR$(0) + "*.TXT" + CHR$(0), "", "", "Open"
    PRINT "opened "; DIALOG$(100); DIALOG$(102)
    DIALOG D$(1), 3, 2, 2, 24, 7, "Name"
    PRINT "name ["; DIALOG$(11); "] ok "; DIALOG$(1)
    DIALOG D$(1), 3, 2, 2, 24, 7, "Name"
    PRINT "cancelled, ok "; DIALOG$(1)
  END IF
LOOP UNTIL K$ = "X"
PRINT "bye"
