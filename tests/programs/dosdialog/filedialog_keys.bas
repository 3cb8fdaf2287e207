REM File dialogs answered with keys; what DIALOG$(100) to (103) and CURDIR$ give after each
MKDIR "DATA": MKDIR "DATA\SUB1"
OPEN "DATA\A.TXT" FOR OUTPUT AS #1: CLOSE #1
OPEN "DATA\B.TXT" FOR OUTPUT AS #1: CLOSE #1
OPEN "DATA\C.BAS" FOR OUTPUT AS #1: CLOSE #1
OPEN "DATA\SUB1\S.TXT" FOR OUTPUT AS #1: CLOSE #1
F$ = "Texts" + CHR$(0) + "*.TXT" + CHR$(0)
REM a pattern and Enter lists it and the box stays; the OK button then ends it, not accepted
OPENFILEREAD F$, "", "DATA", "pattern, then OK"
GOSUB Show
REM a name typed and Enter: found in the directory, accepted
OPENFILEREAD F$, "", "DATA", "plain name"
GOSUB Show
REM down the directory list to SUB1 and Enter: into it at once; then a name there
OPENFILEREAD F$, "", "", "directory list"
GOSUB Show
REM Cancel
OPENFILEREAD F$, "", "", "cancel"
GOSUB Show
REM a name that does not exist is taken by OPENFILESAVE
OPENFILESAVE F$, "", "C:\DATA", "save"
GOSUB Show
REM a whole path typed: into its directory, the name alone in DIALOG$(100)
OPENFILEREAD F$, "", "", "path"
GOSUB Show
REM a directory that is not there: nothing changes, then Cancel
OPENFILEREAD F$, "", "", "no such directory"
GOSUB Show
STOP
Show:
PRINT "["; DIALOG$(100); "] ["; DIALOG$(101); "] ok "; DIALOG$(102); " cancel "; DIALOG$(103); " in "; CURDIR$
RETURN
