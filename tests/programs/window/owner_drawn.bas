REM Buttons the runtime draws itself: with a cell well below the system font's height a push
REM button one row high is a rounded rectangle with its caption centred, an option button its
REM mark and caption; RADIOON and RADIOOFF draw the new mark; a click still gives the id
PRINT "smaller"
INPUT A$
CBUTTON "Push", 80, 0,"P", 0, 2, 8, 8, 1, 0, 7
CBUTTON "Opt", 79, 0,"R", 0, 12, 8, 8, 1, 15, 1
RADIOON 79
PRINT "made"; MOUSEON
DO : K$ = INKEY$: LOOP UNTIL K$ <> ""
PRINT "key "; K$
RADIOOFF 79
DO : K$ = INKEY$: LOOP UNTIL K$ <> ""
PRINT "key "; K$
