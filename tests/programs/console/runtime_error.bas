REM An error that is not trapped ends the program with the error number modulo 256
PRINT "opening"
OPEN "NO_SUCH.TXT" FOR INPUT AS #1
PRINT "never"
