REM Window slots: each child window keeps its own text and cursor; output follows the selected
REM one; SELECTWINDOW of the selected slot, DESTROYWINDOW of the selected or a free slot and
REM of numbers outside 1 to 9 change nothing; CREATEWINDOW outside 1 to 9 is error 1049
SETERRLEVEL 5
PRINT "main window"
CREATEWINDOW 1, 0, 0, 1, 40, 3, 30, 5
CREATEWINDOW 2, 0, 0, 4, 40, 10, 30, 5
SELECTWINDOW 1
COLOR 15, 1
PRINT "in one"; CSRLIN; POS(0)
SELECTWINDOW 2
COLOR 14, 4
PRINT "in two"
PRINT "again two"; CSRLIN
SELECTWINDOW 2
DESTROYWINDOW 2
DESTROYWINDOW 5
DESTROYWINDOW 12
SELECTWINDOW 1
PRINT "back in one"; CSRLIN: A$ = INKEY$
SELECTWINDOW 0
COLOR 7, 0
PRINT "main again"; CSRLIN
CREATEWINDOW 10, 0, 0, 1, 1, 1, 5, 5
PRINT "error"; ERR
ERR = 0
DESTROYWINDOW 2
CREATEWINDOW 2, 0, 0, 2, 40, 10, 30, 5
PRINT "made again"; ERR
PRINT "done": A$ = INKEY$
