' FOR with and without STEP, NEXT before a colon, DO loops with the condition at either end
' and EXIT DO from both kinds.
FOR I = 1 TO 10 STEP 4: PRINT I;: NEXT: PRINT
FOR I% = 3 TO 1 STEP -1
  PRINT I%;
NEXT I%
PRINT
FOR I = 1 TO 3: PRINT I;: NEXT: PRINT 9
N = 0
DO WHILE N < 3
  N = N + 1
LOOP
PRINT N
DO UNTIL N = 0
  N = N - 1
  IF N = 1 THEN EXIT DO
LOOP
PRINT N
DO
  N = N + 10
  IF N > 30 THEN EXIT DO
LOOP WHILE N < 100
PRINT N
DO
  N = N - 1
LOOP UNTIL N < 40
PRINT N
FOR I = 1 TO 2
  FOR J = 1 TO 2
    PRINT I * 10 + J;
  NEXT
NEXT
PRINT
