REM ERR is the program's one error variable: a SUB and a FUNCTION see the error trapped
REM inside them and the one trapped before they were called, and may reset it.
DECLARE FUNCTION Twice (N)
SETERRLEVEL 5
X = ASC("")
PRINT "before call"; ERR
CALL Errs
PRINT "main sees"; ERR
PRINT "function gives"; Twice(1)
PRINT "after function"; ERR
STOP
SUB Errs
  PRINT "sub sees"; ERR
  X = 10 / 0
  PRINT "in sub"; ERR
END SUB
FUNCTION Twice(N)
  ERR = 0
  Twice = N * 2
END FUNCTION
