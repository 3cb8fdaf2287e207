REM With a menu bar the dialogs sit one row lower; the program's button is given back after a
REM dialog and answers a click again; the last box is left open over both
M = MOUSEON
MAINMENU "&File", "&Help", "", "", "", "", 32001, 32001, 32001, 32001, ""
ADDSUBMENU 1, "&Open", 101
CBUTTON "Mine", 65, 0,"P", 0, 40, 16, 10, 3, 0, 7
OPENFILEREAD "T" + CHR$(0) + "*.TXT" + CHR$(0), "", "", "Open"
PRINT "cancel "; DIALOG$(103)
DO
  K$ = INKEY$
LOOP UNTIL K$ <> ""
PRINT "key "; K$
MESSAGEBOX "Still here", "Last", 0
