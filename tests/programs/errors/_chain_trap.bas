REM Chained to by chain_trap.bas: #1 is still open, ERR still holds 1000, trapping is off
PRINT "chained"; ERR
PRINT #1, "from the second"
CLOSE #1
OPEN "CHAINED.TXT" FOR INPUT AS #1
DO UNTIL EOF(1)
  LINE INPUT #1, L$
  PRINT L$
LOOP
CLOSE #1
KILL "CHAINED.TXT"
PRINT 1 / 0
PRINT "never"
