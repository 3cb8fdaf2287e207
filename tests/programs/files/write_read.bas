REM WRITE # quotes strings; INPUT # drops the quotes but splits at every comma
OPEN "W.TXT" FOR OUTPUT AS #1
WRITE #1, "SMITH, J", 42, 2.5
CLOSE #1
OPEN "W.TXT" FOR INPUT AS #1
LINE INPUT #1, L$
PRINT L$
CLOSE #1
OPEN "W.TXT" FOR INPUT AS #1
INPUT #1, A$, B$, N%, X
PRINT A$; "|"; B$; "|"; N%; "|"; X
CLOSE #1
OPEN "Z.TXT" FOR OUTPUT AS #1
PRINT #1, "A", "B"; "C"
CLOSE
OPEN "Z.TXT" FOR INPUT AS #1
LINE INPUT #1, L$
CLOSE
PRINT LEN(L$); "["; L$; "]"
