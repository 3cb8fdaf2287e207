REM INPUT in pixel mode with the triplex font, whose letters differ in width: Backspace and
REM Left step back over whole letters, and what is typed after them replaces them cleanly
SCREEN 1000
CREATEFONT 1, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "1"
SELECTFONT 1
LOCATE 100, 20: INPUT "Word"; W$
PRINT "got "; W$; LEN(W$)
