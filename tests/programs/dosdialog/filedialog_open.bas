REM OPENFILEREAD in text mode, left open: a box of 53 columns and 21 rows from the second
REM column of the second row; name$ in the name field, which has the focus; the files of the
REM filter's pattern, the path and its subdirectories, the drives
MKDIR "DATA": MKDIR "DATA\SUB1": MKDIR "DATA\SUB2"
FOR I = 1 TO 12
  OPEN "DATA\F" + CHR$(64 + I) + ".TXT" FOR OUTPUT AS #1: CLOSE #1
NEXT I
OPEN "DATA\OTHER.BAS" FOR OUTPUT AS #1: CLOSE #1
OPENFILEREAD "Texts" + CHR$(0) + "*.TXT" + CHR$(0), "start.txt", "DATA", "Open a text"
