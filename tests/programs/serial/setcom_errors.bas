' SETCOM on a file number that is not open is error 1012; on a file that is not a COM
' port it does nothing. LOC and COMSTATI of a number not open are 1012 too.
SETERRLEVEL 5
SETCOM 5, "9600,N,8,1"
PRINT "setcom"; ERR
ERR = 0
OPEN "PLAIN.TXT" FOR OUTPUT AS #2
SETCOM 2, "9600,N,8,1"
PRINT "plain file"; ERR
CLOSE #2
KILL "PLAIN.TXT"
PRINT LOC(7); ERR
ERR = 0
PRINT COMSTATI(7); ERR
