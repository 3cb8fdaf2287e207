REM An untrapped OPEN failure ends the program with status 1000 modulo 256
OPEN "MISSING.TXT" FOR INPUT AS #1
PRINT "not reached"
