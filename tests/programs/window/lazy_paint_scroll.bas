REM The program's paint handler runs while the output's scrolls are still to be drawn: its
REM picture and the picture after more scrolling output are those of drawing at once
ON PAINT GOSUB Repaint
FOR i = 1 TO 40
  PRINT "before"; i
NEXT i
INPUT a$
FOR i = 1 TO 30
  PRINT "after"; i
NEXT i
PRINT "done"; paints
INPUT b$
STOP
Repaint:
paints = paints + 1
LOCATE 3, 10
PRINT "painted"; paints
RETURN
