' SUB and FUNCTION: parameters, locals that do not touch the main program's variables,
' DECLARE before use, string results, EXIT SUB, a SUB defined in the middle of the program.
DECLARE FUNCTION TWICE(X)
DECLARE FUNCTION GREET$(N$)
X = 5
CALL SHOW(X, "five")
PRINT TWICE(X)
PRINT GREET$("Ann")
SUB SHOW(V, T$)
  X = 99
  PRINT T$; V
  IF V > 1 THEN EXIT SUB
  PRINT "not reached"
END SUB
PRINT X
CALL SHOW(1, "one")
FUNCTION TWICE(X)
  TWICE = X * 2
END FUNCTION
FUNCTION GREET$(N$)
  GREET$ = "Hello, " + N$
END FUNCTION
