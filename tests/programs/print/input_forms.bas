REM INPUT; stays on the line; a prompt followed by a comma gets no question mark
INPUT; "First", A$
PRINT "|"; A$
LINE INPUT "Line: ", L$
PRINT L$
INPUT "Two"; X, Y
PRINT X * Y
