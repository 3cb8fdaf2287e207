REM The first program: a greeting in colour, a loop, a little arithmetic and a question.
CLS
COLOR 14, 1
PRINT " Hello from Quorvel! "
COLOR 7, 0
PRINT
FOR I% = 1 TO 5
  PRINT I%, I% * I%
NEXT
PRINT
COLOR 11, 0
INPUT "What is your name"; N$
COLOR 10, 0
PRINT "Pleased to meet you, "; N$; "!"
COLOR 7, 0
