' RESTORE to a label that is not on a DATA line moves the DATA pointer to the first DATA
' statement after the label; with none after it, the next READ finds no more data (1006).
Start: PRINT "x"
DATA 5, 6
RESTORE Start
READ A
PRINT A
READ B
PRINT B
Middle: PRINT "m"
FOR I% = 1 TO 2
  B = B + I%
NEXT
DATA "seven", 8
RESTORE Middle
READ C$, D
PRINT C$; D
RESTORE Start
READ E
PRINT E
RESTORE OnData
READ F
PRINT F
SETERRLEVEL 5
RESTORE Last
READ G
PRINT G; ERR
STOP
OnData: DATA 9
Last: PRINT "never"
