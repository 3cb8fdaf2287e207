REM Without ON CLOSE GOSUB, closing the window ends the program normally
PRINT "start"
DO
  k$ = INKEY$
  IF k$ <> "" THEN PRINT "got "; k$
LOOP WHILE -1
