REM APPEND writes after the old end; CLOSE with a list of numbers closes every one of them
OPEN "LOG.TXT" FOR OUTPUT AS #1
OPEN "OTHER.TXT" FOR OUTPUT AS #2
PRINT #1, "first"
PRINT #2, "x"; 1; -2
CLOSE #1, #2
OPEN "LOG.TXT" FOR APPEND AS #1
PRINT #1, "second";
PRINT #1, "!"
PRINT #1,
PRINT #1, "end"
CLOSE
OPEN "LOG.TXT" FOR INPUT AS #3
DO UNTIL EOF(3)
LINE INPUT #3, L$
PRINT "<"; L$; ">"
LOOP
CLOSE #3
OPEN "OTHER.TXT" FOR INPUT AS #2
LINE INPUT #2, X$
PRINT "<"; X$; ">"
CLOSE #2
