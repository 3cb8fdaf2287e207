REM CHDRIVE to a drive that does not exist fails; CURDIR$ of it is empty
SETERRLEVEL 5
CHDRIVE "q"
PRINT ERR
PRINT "["; CURDIR$("Q"); "]"
PRINT LEFT$(CURDIR$("c"), 3); LEFT$(CURDIR$, 3)
ERR = 0
CHDRIVE "C:"
PRINT ERR
