' FOR/NEXT: no pass when the start is beyond the limit, an integer limit compared in 16 bits,
' single steps, a GOTO out of two nested loops, GOSUB from inside a loop.
FOR I% = 5 TO 3
  PRINT "never"
NEXT
PRINT "after empty loop"; I%
FOR X = 1 TO 2 STEP 0.25
  PRINT X;
NEXT
PRINT
FOR I% = 32765 TO 32767
  PRINT I%;
  IF I% = -32768 THEN GOTO Wrapped
NEXT
Wrapped:
PRINT
FOR I% = 1 TO 3
  FOR J% = 1 TO 3
    IF J% = 2 THEN GOTO Out
  NEXT
NEXT
Out:
PRINT "left at"; I%; J%
FOR K% = 1 TO 2
  GOSUB Show
NEXT
PRINT "done"
STOP
Show:
PRINT "k"; K%
RETURN
