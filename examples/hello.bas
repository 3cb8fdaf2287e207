REM The first program: a greeting, a loop and a little arithmetic.
PRINT "Hello from Quorvel!"
FOR I% = 1 TO 5
  PRINT I%, I% * I%
NEXT
PRINT "Done."
