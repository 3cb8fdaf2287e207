REM With ON PAINT GOSUB the window is repainted by the program: the client area is filled with
REM the background and the handler draws it again (a font change repaints the window); the
REM program then prints on where the handler left the cursor
ON PAINT GOSUB Repaint
PRINT "waiting"
INPUT a$
PRINT "done"; paints
STOP
Repaint:
paints = paints + 1
LOCATE 5, 3
PRINT "painted"; paints
RETURN
