REM Larger Font and Smaller Font make the controls again at the new cell size, in the cells
REM they were given, with their states; a click on one at its new place still gives its id
CBUTTON "Go", 71, 0,"P", 0, 20, 3, 8, 2, 0, 7
CBUTTON "Loud", 76, 0,"C", 0, 20, 6, 10, 1, 0, 7
CHECKON 76
PRINT "row 1"; MOUSEON
INPUT A$
DO : K$ = INKEY$: LOOP UNTIL K$ <> ""
PRINT "key "; K$
