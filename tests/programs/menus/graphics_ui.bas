REM The menu bar, a window and controls on a graphics screen: coordinates are pixels below the
REM bar, the drop-down and the window are drawn with bars and lines, clicks and picks arrive as
REM keys as in text mode, and MOUSEX and MOUSEY count from the selected window's corner
SCREEN 12
MAINMENU "&File", "&Edit", "", "", "", "", 32001, 32001, 32001, 32001, ""
ADDSUBMENU 1, "&Open", 79
ADDSUBMENU 1, "", 0
ADDSUBMENU 1, "&Grey", 71
ADDSUBMENU 1, "&Quit", 81
MENUITEMGRAY 71
PRINT "mouse"; MOUSEON
LINE (0, 0)-(639, 463), 2
CREATEWINDOW 1, 0, 14, 1, 300, 100, 200, 150
CBUTTON "Push", 80, 0,"P", 0, 16, 96, 96, 32, 15, 1
CBUTTON "Check", 67, 0,"C", 0, 16, 176, 96, 15, 15, 0
CBUTTON "Radio", 82, 0,"R", 0, 16, 208, 96, 15, 15, 0
CHECKON 67
RADIOON 82
SELECTWINDOW 1
CBUTTON "In", 73, 0,"P", 0, 20, 20, 60, 30, 0, 7
N = 0
DO
  K$ = INKEY$
  IF K$ <> "" THEN
    SELECTWINDOW 0
    LOCATE 20 + N, 1
    PRINT "got "; K$
    SELECTWINDOW 1
    PRINT "at"; MOUSEX; MOUSEY
    N = N + 1
  END IF
LOOP UNTIL K$ = "Q"
