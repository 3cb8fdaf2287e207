REM SHELL from a program in the terminal: the command has the terminal, then the screen returns
PRINT "BEFORE"
SHELL "echo FROM-THE-SHELL; sleep 1"
PRINT "AFTER"
DO
  K$ = INKEY$
LOOP UNTIL K$ <> ""
