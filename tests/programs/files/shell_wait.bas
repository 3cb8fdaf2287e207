REM SHELL runs a command line; the DOS runtime waits for it, so its file is complete
SETERRLEVEL 5
SHELL "echo made by the shell > SHELLED.TXT"
OPEN "SHELLED.TXT" FOR INPUT AS #1
INPUT #1, L$
PRINT L$
CLOSE #1
