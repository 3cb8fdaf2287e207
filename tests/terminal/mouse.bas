REM The mouse in a terminal: MOUSEON finds the driver, MOUSEX and MOUSEY give the cell from 1,
REM MOUSEB the buttons
PRINT "MOUSEON"; MOUSEON
DO
  K$ = INKEY$
  LOCATE 10, 1
  PRINT "AT"; MOUSEX; MOUSEY; "BUTTONS"; MOUSEB; "   "
LOOP UNTIL K$ = "q"
