REM The mouse on the menu bar: a click on a title opens its drop-down, a click on an item picks
REM it, a click on a greyed item or a separator does nothing, a click on another title opens
REM that menu, a click anywhere else closes without a pick; keys work in a drop-down the mouse
REM opened. Every drop-down gives back the screen beneath it when it closes.
MAINMENU "&File", "&Edit", "", "", "", "", 32001, 32001, 32001, 32001, ""
ADDSUBMENU 1, "&Open", 79
ADDSUBMENU 1, "", 0
ADDSUBMENU 1, "&Gone", 71
ADDSUBMENU 1, "&Quit", 81
ADDSUBMENU 2, "&Copy", 67
MENUITEMGRAY 71
FOR I = 1 TO 6: PRINT STRING$(30, 64 + I): NEXT
PRINT "mouse"; MOUSEON
DO
  K$ = INKEY$
  IF LEN(K$) = 1 THEN
    PRINT "pick "; K$
  END IF
LOOP UNTIL K$ = "q"
