REM The mouse over a graphics mode shown in half blocks: a click's position in the mode's
REM pixels, written to a file
SCREEN 12
M = MOUSEON
DO
LOOP UNTIL MOUSEB = 1
OPEN "MOUSE.TXT" FOR OUTPUT AS #1
PRINT #1, M; MOUSEX; MOUSEY
CLOSE #1
