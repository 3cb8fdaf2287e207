' A write the system refuses - here the device that is always full - is error 1059, trappable,
' for PRINT #, WRITE # and PUT alike; nothing claims it was written.
SETERRLEVEL 5
OPEN "/dev/full" FOR OUTPUT AS #1
PRINT #1, "lost"
PRINT "PRINT #:"; ERR
ERR = 0
WRITE #1, "lost"
PRINT "WRITE #:"; ERR
CLOSE #1
ERR = 0
OPEN "/dev/full" FOR BINARY AS #2
PUT #2, 1, "lost"
PRINT "PUT:"; ERR
CLOSE #2
SETERRLEVEL 7
OPEN "/dev/full" FOR OUTPUT AS #1
PRINT #1, "lost"
PRINT "not reached"
