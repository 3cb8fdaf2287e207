' GOSUB and RETURN, GOTO forward and back, labels and line numbers, STOP.
COUNT% = 0
START:
COUNT% = COUNT% + 1
GOSUB SHOW
IF COUNT% < 3 THEN GOTO START
GOSUB 500
PRINT "done"
STOP
PRINT "not reached"
SHOW: PRINT "count"; COUNT%
RETURN
500 PRINT "line 500"
RETURN
