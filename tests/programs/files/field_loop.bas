REM A FIELD statement run again and again binds the same variables without running out
OPEN "LOOP.DAT" FOR RANDOM AS #1 LEN = 6
FOR I% = 1 TO 200
FIELD #1, 3 AS A$, 3 AS B$
LSET A$ = CHR$(65 + (I% MOD 26))
LSET B$ = "B"
PUT #1, I%
NEXT I%
GET #1, 150
PRINT "["; A$; "]["; B$; "]"
CLOSE #1
