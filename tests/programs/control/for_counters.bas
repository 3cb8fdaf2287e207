' NEXT of counters the loop steps as singles: locals of a SUB, longs, a single step on an
' integer, and a long beyond the 24 bits of a single, where the sum rounds back and the loop
' stops advancing (cut after a few rounds).
CALL Count(3)
FOR L& = 99998 TO 100001
  PRINT L&;
NEXT
PRINT L&
FOR L& = 10 TO 1 STEP -4.5
  PRINT L&;
NEXT
PRINT L&
N% = 0
FOR L& = 16777214 TO 16777220
  PRINT L&;
  N% = N% + 1
  IF N% = 5 THEN GOTO Stuck
NEXT
Stuck:
PRINT "stuck at"; L&
STOP

SUB Count(T%)
  FOR I% = 1 TO T%
    PRINT I%;
  NEXT
  PRINT "after"; I%
  FOR K% = 7 TO 1 STEP -3
    PRINT K%;
  NEXT
  PRINT "after"; K%
  FOR J% = 1 TO 3 STEP 1.5
    PRINT J%;
  NEXT
  PRINT "after"; J%
  FOR M& = -2 TO 2 STEP 2
    PRINT M&;
  NEXT
  PRINT "after"; M&
END SUB
