REM A runtime error: its message and the wait prompt on the screen, Enter ends the program
COLOR 14, 1
PRINT "opening"
OPEN "NO_SUCH.TXT" FOR INPUT AS #1
PRINT "never"
