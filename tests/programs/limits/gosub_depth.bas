' More than 50 nested GOSUBs is a clear runtime error, not memory corruption.
N% = 0
Again:
N% = N% + 1
IF N% > 60 THEN PRINT "no limit": STOP
GOSUB Again
