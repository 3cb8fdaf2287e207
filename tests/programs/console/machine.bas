REM OSTYPE and FREEMEM tell the runtimes apart; COMMAND$ is the tail without leading blanks
PRINT OSTYPE
PRINT FREEMEM
PRINT "["; COMMAND$; "]"
