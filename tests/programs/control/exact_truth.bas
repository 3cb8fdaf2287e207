' Conditions compare with exactly -1 (IF, DO WHILE, LOOP UNTIL) or 0 (DO UNTIL, LOOP WHILE):
' X% = 1 is neither true nor false.
X% = 1
IF X% THEN PRINT "if ran" ELSE PRINT "if skipped"
IF X% = 1 THEN PRINT "comparison is -1"
DO WHILE X%
  PRINT "do while ran"
  EXIT DO
LOOP
DO UNTIL X%
  PRINT "do until ran"
  EXIT DO
LOOP
N% = 0
DO
  N% = N% + 1
  IF N% = 3 THEN X% = -1
LOOP UNTIL X%
PRINT "loop until passes"; N%
X% = 1
N% = 0
DO
  N% = N% + 1
  IF N% = 4 THEN X% = 0
LOOP WHILE X%
PRINT "loop while passes"; N%
PRINT 2 < 3; 3 < 2; "B" < "AA"
STOP
