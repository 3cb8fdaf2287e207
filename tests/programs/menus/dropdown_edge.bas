REM A drop-down that would pass the right edge of the screen opens shifted left; when no more
REM keys come while it is open, the program ends and the screen shows it still open
MAINMENU "&Program", "&Options and settings", "&Window", "Long &title for the bar", "&Help about it", "&Right edge", 32001, 32001, 32001, 32001, ""
ADDSUBMENU 1, "&Run", 82
ADDSUBMENU 6, "&Preferences...", 80
ADDSUBMENU 6, "", 0
ADDSUBMENU 6, "&Greyed one", 71
ADDSUBMENU 6, "E&xit", 88
MENUITEMGRAY 71
FOR I = 1 TO 8: PRINT STRING$(79, 48 + I): NEXT
DO
  K$ = INKEY$
  IF K$ <> "" THEN
    PRINT "got"; ASC(K$)
  END IF
LOOP UNTIL K$ = "q"
