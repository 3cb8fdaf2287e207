' ERR keeps a trapped number across CHAIN, files stay open for the chained program, and
' trapping is off there until it asks for it again.
SETERRLEVEL 5
OPEN "NO_SUCH_FILE.TXT" FOR INPUT AS #2
OPEN "CHAINED.TXT" FOR OUTPUT AS #1
PRINT #1, "from the first"
PRINT "chaining"; ERR
CHAIN "_CHAIN_TRAP.EXE"
PRINT "never"
