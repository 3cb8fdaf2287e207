REM A close that comes while the close handler runs is forgotten when the handler returns
ON CLOSE GOSUB Closing
PRINT "running"
DO
  k$ = INKEY$
LOOP UNTIL k$ = "q"
PRINT "handler ran"; runs; "time(s)"
STOP
Closing:
runs = runs + 1
INPUT "closing, press Enter"; a$
RETURN
