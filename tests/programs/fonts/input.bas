REM INPUT in pixel mode in a proportional font: the line is drawn whole after each key, so
REM Backspace, Left and Delete leave no trace of what they removed
SCREEN 1000
CREATEFONT 1, 30, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman"
SELECTFONT 1
INPUT "Name"; N$
PRINT "Hello, "; N$; "!"; DLEN("Name? " + N$)
