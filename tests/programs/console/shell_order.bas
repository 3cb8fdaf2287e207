REM Output printed before SHELL reaches stdout before the command's own output (DOS waits for
REM the command; the Windows runtime does not, so it only runs the DOS half)
PRINT "before"
IF OSTYPE = 1 THEN SHELL "echo from the shell"
PRINT "after"
