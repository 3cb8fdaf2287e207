REM Emulated windows on the DOS screen: controls made in a window count from its corner and go
REM with it, of two overlapping controls a click finds the one made first, the selected window
REM cannot be destroyed, SELECTWINDOW of a window that does not exist is error 1051, and what
REM lay beneath a window comes back when it is destroyed
SETERRLEVEL 5
FOR I = 1 TO 10: PRINT STRING$(50, 47 + I): NEXT
PRINT "mouse"; MOUSEON
CREATEWINDOW 1, 0, 15, 1, 10, 3, 30, 5
CREATEWINDOW 2, 0, 14, 4, 56, 6, 12, 3
SELECTWINDOW 1
CBUTTON "In", 73, 0,"P", 0, 2, 2, 8, 1, 0, 7
CBUTTON "Under", 85, 0,"P", 0, 4, 2, 10, 1, 0, 7
LOCATE 4, 1
PRINT "inside"; CSRLIN; POS(0)
DESTROYWINDOW 1
SELECTWINDOW 3
PRINT "error"; ERR
ERR = 0
N = 0
DO
  K$ = INKEY$
  IF K$ <> "" THEN
    PRINT "click "; K$; MOUSEX; MOUSEY
    N = N + 1
  END IF
LOOP UNTIL N = 2
SELECTWINDOW 0
DESTROYWINDOW 1
LOCATE 20, 1
PRINT "gone"; LEN(INKEY$); ERR
