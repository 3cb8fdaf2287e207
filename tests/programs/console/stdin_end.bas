REM When stdin ends while INPUT waits, the program ends as if its window were closed: status 0
PRINT "before"
INPUT a$
PRINT "never"
