REM A menu bar: picks become the pending command INKEY$ reads (after MOUSEON), a pick ends a
REM waiting INPUT as Enter, greyed items cannot be picked, mnemonics and arrows open and move
MAINMENU "&File", "&Edit", "", "&Help", "", "", 0, 0, 0, 0, ""
ADDSUBMENU 1, "&Open", 79
ADDSUBMENU 1, "", 0
ADDSUBMENU 1, "&Up key", 1072
ADDSUBMENU 1, "E&xit", 88
ADDSUBMENU 2, "&Copy", 67
ADDSUBMENU 2, "&Paste", 80
ADDSUBMENU 4, "&About", 65
ADDSUBMENU 9, "Nowhere", 90
MENUITEMGRAY 80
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
LOOP UNTIL N = 4
MENUITEMON 80
INPUT "name"; X$
PRINT "input ["; X$; "] then "; INKEY$
