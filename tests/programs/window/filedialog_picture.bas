REM The Open dialog as it first shows: the filter's pattern in the name field, selected; the
REM folder named as the program names it (a DOS path); its files and sub-folders listed
MKDIR "DATA"
MKDIR "DATA\OLD"
OPEN "DATA\A.TXT" FOR OUTPUT AS #1: CLOSE #1
OPEN "DATA\B.TXT" FOR OUTPUT AS #1: CLOSE #1
OPEN "DATA\C.BAS" FOR OUTPUT AS #1: CLOSE #1
OPENFILEREAD "Text files" + CHR$(0) + "*.TXT" + CHR$(0), "", "DATA", "Open a text"
PRINT "cancelled "; DIALOG$(103)
