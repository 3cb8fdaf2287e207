REM A program that polls INKEY$ after stdin has ended is waiting for nothing: it ends, status 0
PRINT "waiting"
DO
LOOP WHILE INKEY$ = ""
PRINT "never"
