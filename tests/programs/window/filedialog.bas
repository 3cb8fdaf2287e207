REM OPENFILEREAD: the name chosen in DIALOG$(100), its folder in DIALOG$(101), which becomes the
REM current directory, DIALOG$(102) = "1"; a cancelled dialog sets only DIALOG$(103)
MKDIR "DATA"
OPEN "DATA\A.TXT" FOR OUTPUT AS #1: PRINT #1, "hello": CLOSE #1
OPEN "DATA\B.TXT" FOR OUTPUT AS #1: CLOSE #1
OPEN "DATA\C.BAS" FOR OUTPUT AS #1: CLOSE #1
HERE$ = CURDIR$
OPENFILEREAD "Text files" + CHR$(0) + "*.TXT" + CHR$(0), "", "DATA", "Open a text"
PRINT "name "; DIALOG$(100); " chosen "; DIALOG$(102); " cancelled "; DIALOG$(103)
PRINT "folder is DATA:"; DIALOG$(101) = HERE$ + "\DATA"; " current:"; CURDIR$ = DIALOG$(101)
OPEN DIALOG$(100) FOR INPUT AS #1: LINE INPUT #1, L$: CLOSE #1
PRINT "read "; L$
OPENFILESAVE "All" + CHR$(0) + "*.*" + CHR$(0), "", "", "Save it"
PRINT "name ["; DIALOG$(100); "] chosen "; DIALOG$(102); " cancelled "; DIALOG$(103)
