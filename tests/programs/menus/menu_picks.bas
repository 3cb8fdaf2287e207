REM Menu picks reach INKEY$ as the item's id, an id of 1000 and up as an extended key; a
REM greyed item cannot be picked until MENUITEMON; a pick ends a waiting INPUT as Enter and
REM stays for the next INKEY$. The same on the window and on the DOS screen.
MAINMENU "&File", "&Edit", "", "", "", "", 32001, 32001, 32001, 32001, ""
ADDSUBMENU 1, "&Open", 79
ADDSUBMENU 1, "", 0
ADDSUBMENU 1, "&Save", 83
ADDSUBMENU 1, "&Quit", 1016
ADDSUBMENU 2, "&Copy", 67
ADDSUBMENU 2, "&Undo", 85
MENUITEMGRAY 85
PRINT "menus"; MOUSEON
DO
  K$ = INKEY$
  IF K$ <> "" THEN
    IF LEN(K$) = 2 THEN
      PRINT "ext"; ASC(RIGHT$(K$, 1))
    ELSE
      PRINT "pick "; K$
    END IF
    N = N + 1
  END IF
LOOP UNTIL N = 3
MENUITEMON 85
INPUT "name"; X$
PRINT "input ["; X$; "] then "; INKEY$
K$ = INKEY$
PRINT "undo "; K$
