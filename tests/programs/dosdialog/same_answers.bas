REM One program and one script on both runtimes: the same answers give the same DIALOG$
REM results and the same current directory (a message box answered No, a file chosen in DATA,
REM a dialog's field typed and its second option button picked)
MKDIR "DATA"
OPEN "DATA\A.TXT" FOR OUTPUT AS #1: PRINT #1, "hello": CLOSE #1
OPEN "DATA\B.TXT" FOR OUTPUT AS #1: CLOSE #1
HERE$ = CURDIR$
MESSAGEBOX "Go on?", "Question", 36
PRINT "yes "; DIALOG$(6); " no "; DIALOG$(7)
OPENFILEREAD "Text files" + CHR$(0) + "*.TXT" + CHR$(0), "", "DATA", "Open"
PRINT "name "; DIALOG$(100); " chosen "; DIALOG$(102); " cancelled "; DIALOG$(103)
PRINT "folder is DATA:"; DIALOG$(101) = HERE$ + "\DATA"; " current:"; CURDIR$ = DIALOG$(101)
OPEN DIALOG$(100) FOR INPUT AS #1: LINE INPUT #1, L$: CLOSE #1
PRINT "read "; L$
DIM D$(4)
D$(1) = "E,1,1,20,1,10,"
D$(2) = "R,1,3,10,1,11,One,1"
D$(3) = "R,1,4,10,1,12,Two"
D$(4) = "OK,1,6,8,2,13,OK"
DIALOG D$(1), 4, 2, 2, 30, 10, "Mine"
PRINT "["; DIALOG$(10); "] "; DIALOG$(11); DIALOG$(12)
