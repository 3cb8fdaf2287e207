REM The mouse in window slots: MOUSEX and MOUSEY count the cells of the selected window from
REM its own corner; a move over another window leaves them as they were
CREATEWINDOW 1, 0, 0, 1, 40, 3, 30, 5
SELECTWINDOW 1
PRINT MOUSEON
FOR T = 1 TO 3
  IF T = 3 THEN SELECTWINDOW 0
  DO : K$ = INKEY$: LOOP UNTIL K$ <> ""
  PRINT K$; MOUSEX; MOUSEY; SYSTEM(18)
NEXT
