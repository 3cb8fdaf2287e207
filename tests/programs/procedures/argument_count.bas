' A call with fewer arguments than the SUB has parameters compiles, and is runtime error 531 at
' the call even when errors are trapped.
SETERRLEVEL 5
PRINT "calling"
CALL Two(1)
PRINT "never"
STOP
SUB Two (A, B)
  PRINT "never"; A; B
END SUB
