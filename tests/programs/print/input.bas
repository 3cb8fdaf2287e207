REM INPUT: prompts, echo of the typed keys, commas ending an item, text that is not a number
INPUT A, B
PRINT A + B
INPUT A%
PRINT A%
INPUT "Name"; N$
PRINT "[" + N$ + "]"
INPUT "Num", X
PRINT X
LINE INPUT L$
INPUT M$
PRINT L$; "|"; M$
INPUT Q$
PRINT Q$
INPUT V
PRINT V
