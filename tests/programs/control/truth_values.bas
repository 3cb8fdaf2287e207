' A condition is truncated toward zero to 16 bits before it is compared with exactly -1 or 0:
' -1.7 and 65535 count as true, 0.5 and -0.5 as 0, 2 and 1 AND 3 as neither.
DATA -1.7, 65535, 0.5, -0.5, 2, 0
FOR K% = 1 TO 6
  READ X
  PRINT X;
  IF X THEN PRINT "if";
  IF X = 99 THEN
    PRINT "never";
  ELSEIF X THEN
    PRINT "elseif";
  END IF
  N% = 0
  DO UNTIL X
    PRINT "until";
    EXIT DO
  LOOP
  DO WHILE X
    PRINT "while";
    EXIT DO
  LOOP
  PRINT
NEXT
A = 2: B = 3
IF A > 1 AND B > 1 THEN PRINT "both"
IF 1 AND 3 THEN PRINT "never" ELSE PRINT "1 AND 3 is"; 1 AND 3
IF "B" < "AA" THEN PRINT "B < AA"
IF (A < B) = -1 THEN PRINT "a comparison gives"; A < B; A > B
