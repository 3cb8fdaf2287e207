REM FIELD binds variables to the record buffer; LSET fills it, plain assignment does not
OPEN "PEOPLE.DAT" FOR RANDOM AS #1 LEN = 12
FIELD #1, 8 AS NM$, 4 AS AG$
LSET NM$ = "ANN"
LSET AG$ = "42"
PUT #1, 1
LSET NM$ = "BOB"
LSET AG$ = "7"
PUT #1, 2
NM$ = "CHANGED"
PUT #1, 3
CLOSE #1
OPEN "PEOPLE.DAT" FOR RANDOM AS #1 LEN = 12
FIELD #1, 8 AS N$, 4 AS A$
FOR R% = 1 TO 3
GET #1, R%
PRINT R%; "["; N$; "]["; A$; "]"
NEXT R%
GET #1, 1
PRINT "["; N$; "]"; EOF(1)
GET #1, 4
PRINT EOF(1)
CLOSE #1
