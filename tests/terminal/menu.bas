REM A menu bar and a button in a terminal: F10 opens the first menu, the arrows move, Enter
REM picks; the mouse opens menus, picks items and clicks the button
MAINMENU "&File", "&Edit", "", "", "", "", 32001, 32001, 32001, 32001, ""
ADDSUBMENU 1, "&Open", 79
ADDSUBMENU 1, "&Save", 83
ADDSUBMENU 1, "&Quit", 81
ADDSUBMENU 2, "&Copy", 67
ADDSUBMENU 2, "&Paste", 80
PRINT "MOUSEON"; MOUSEON
FOR I = 1 TO 5
  PRINT "LINE"; I; STRING$(20, 46)
NEXT
CBUTTON "Press", 66, 0,"P", 0, 40, 10, 9, 1, 0, 7
DO
  K$ = INKEY$
  IF K$ <> "" THEN
    LOCATE 20, 1
    PRINT "GOT "; K$; N
    N = N + 1
  END IF
LOOP UNTIL K$ = "Q"
