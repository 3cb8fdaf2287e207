' Deep FUNCTION recursion exhausts the nested interpreter runs: the library's report and
' exit status 3, never a crash.
DECLARE FUNCTION Depth% (N%)
PRINT "start"
PRINT Depth%(1)
PRINT "never"
STOP
FUNCTION Depth% (N%)
  Depth% = Depth%(N% + 1)
END FUNCTION
