REM PRINT # with USING has no instruction in the runtimes: it ends the program with error 999
OPEN "U.TXT" FOR OUTPUT AS #1
PRINT "before"
PRINT #1, USING "##"; 5
PRINT "not reached"
