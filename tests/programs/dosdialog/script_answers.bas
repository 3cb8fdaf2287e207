REM QV_EVENTS answering the DOS dialogs: answers press the message box's button of that name
REM (one the box lacks presses nothing, the keys after it do), choose takes a name, button
REM clicks a dialog's item by its caption
MESSAGEBOX "a", "one", 3
PRINT "cancel "; DIALOG$(2); " yes "; DIALOG$(6)
MESSAGEBOX "b", "two", 2
PRINT "retry "; DIALOG$(4)
MESSAGEBOX "c", "three", 0
PRINT "ok "; DIALOG$(1)
OPENFILESAVE "T" + CHR$(0) + "*.TXT" + CHR$(0), "", "", "Save"
PRINT "save "; DIALOG$(100); " "; DIALOG$(102)
DIM D$(3)
D$(1) = "check,1,1,12,1,20,Bold"
D$(2) = "check,1,2,12,1,21,Italic,1"
D$(3) = "OK,1,4,6,3,22,OK"
DIALOG D$(1), 3, 2, 2, 30, 8, "Style"
PRINT "bold "; DIALOG$(20); " italic "; DIALOG$(21); " ok "; DIALOG$(22)
