REM Files made elsewhere: no Ctrl-Z at the end, line feeds only, names in another case
OPEN "NOCTRLZ.TXT" FOR INPUT AS #1
INPUT #1, A, B
PRINT A; B; EOF(1)
CLOSE #1
OPEN "Unix.Txt" FOR APPEND AS #1
PRINT #1, "two"
CLOSE #1
OPEN "UNIX.TXT" FOR INPUT AS #1
DO UNTIL EOF(1)
INPUT #1, W$
PRINT "<"; W$; ">"
LOOP
CLOSE #1
OPEN "UNIX.TXT" FOR INPUT AS #1
DO UNTIL EOF(1)
LINE INPUT #1, W$
PRINT "["; W$; "]"
LOOP
CLOSE #1
