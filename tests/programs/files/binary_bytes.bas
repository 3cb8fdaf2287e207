REM BINARY GET reads as many bytes as the variable holds; PUT writes the value's bytes
OPEN "B.DAT" FOR BINARY AS #1
PUT #1, 1, "HELLO WORLD"
B$ = "XXXXX"
GET #1, 7, B$
PRINT B$
PUT #1, 1, "J"
GET #1, 1, B$
PRINT B$; LOC(1)
GET #1, 9, B$
PRINT B$; EOF(1)
CLOSE #1
