REM INPUT # splits fields at commas and line ends; an empty line is an empty field
OPEN "DATA.TXT" FOR OUTPUT AS #1
PRINT #1, "12, 34"
PRINT #1, CHR$(34) + "A,B" + CHR$(34) + ",C"
PRINT #1, ""
PRINT #1, "LAST LINE"
CLOSE #1
OPEN "DATA.TXT" FOR INPUT AS #1
INPUT #1, A, B
PRINT A + B
INPUT #1, X$, Y$, Z$
PRINT X$; "|"; Y$; "|"; Z$
INPUT #1, E$
PRINT "["; E$; "]"
LINE INPUT #1, L$
PRINT L$; EOF(1)
CLOSE #1
