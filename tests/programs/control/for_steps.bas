' FOR/NEXT corners: a single STEP on an integer variable truncates back, STEP 0 never
' advances, negative steps, a zero-trip loop keeps the start, a loop variable changed in the
' body, a limit read once, a long loop variable.
N% = 0
FOR I% = 1 TO 3 STEP 0.5
  N% = N% + 1
  IF N% = 5 THEN GOTO Half
NEXT
Half:
PRINT "half step"; I%; N%
N% = 0
FOR X = 1 TO 2 STEP 0
  N% = N% + 1
  IF N% = 4 THEN GOTO Zero
NEXT
Zero:
PRINT "step 0"; X; N%
FOR X = 1 TO 0 STEP -0.25
  PRINT X;
NEXT
PRINT "after"; X
FOR I% = 1 TO 5 STEP -1
  PRINT "never"
NEXT
PRINT "zero trip"; I%
FOR I% = 1 TO 10
  PRINT I%;
  I% = I% + 2
NEXT
PRINT I%
L% = 3
FOR I% = 1 TO L%
  L% = 10
NEXT
PRINT "limit once"; I%; L%
FOR L& = 70000 TO 70004 STEP 2
  PRINT L&;
NEXT
PRINT L&
