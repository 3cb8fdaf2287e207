REM READ beyond the last DATA item is runtime error 1006
DATA 7
READ A
PRINT A
READ B
PRINT "not reached"
