REM With ON PAINT GOSUB every window that needs painting has the handler run for it, with its
REM slot selected (SYSTEM(18)); the program's own slot is selected again afterwards
ON PAINT GOSUB Repaint
CREATEWINDOW 1, 0, 0, 1, 5, 5, 20, 5
CREATEWINDOW 2, 0, 0, 2, 40, 5, 20, 5
SELECTWINDOW 2
PRINT "waiting"
INPUT a$
PRINT "done in"; SYSTEM(18)
STOP
Repaint:
PRINT "paint"; SYSTEM(18)
PRINT "x"
RETURN
