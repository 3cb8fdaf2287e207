' PRINT # USING writes to the file the text PRINT USING shows on the console: the format's
' leading text, each item through its field, CR LF after the last item and none after a ";".
' A later PRINT USING goes to the console again; to a file that is not open it is an error.
OPEN "U.TXT" FOR OUTPUT AS #1
PRINT USING "Total: ##.## units"; 3.14159
PRINT #1, USING "Total: ##.## units"; 3.14159
PRINT USING "## and ##"; 1; 2
PRINT #1, USING "## and ##"; 1; 2
PRINT #1, USING "#,###"; 1234
PRINT #1, USING "## x ##"; "ab"; 3
PRINT #1, USING "[##]"; 5;
PRINT #1, "!"
PRINT USING "##.##"; 9.999
CLOSE #1
OPEN "U.TXT" FOR INPUT AS #1
DO UNTIL EOF(1)
  LINE INPUT #1, L$
  PRINT "<"; L$; ">"
LOOP
CLOSE #1
OPEN "U.TXT" FOR BINARY AS #2
B$ = " "
GET #2, 19, B$: PRINT ASC(B$);
GET #2, 20, B$: PRINT ASC(B$)
CLOSE #2
SETERRLEVEL 5
PRINT #3, USING "##"; 1
PRINT ERR
