REM ASC of the empty string is error 1004; trapped, the program goes on with 0
SETERRLEVEL 5
A = ASC("")
PRINT ERR; A
PRINT ASC("B")
