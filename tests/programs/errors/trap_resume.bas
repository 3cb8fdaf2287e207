' SETERRLEVEL 5 traps errors of 1000 and above into ERR; the failing statement has no
' further effect and the program goes on with the next one. ERR keeps its value.
SETERRLEVEL 5
OPEN "NO_SUCH_FILE.TXT" FOR INPUT AS #1
PRINT "after open"; ERR
PRINT 5 \ 0; ERR
ERR = 0
PRINT ASC(""); ERR
PRINT "still"; ERR
OPEN "TRAP.DAT" FOR RANDOM AS #2 LEN = 16
PUT #2, 0
PRINT "put"; ERR
CLOSE #2
KILL "TRAP.DAT"
X = SQR(-1)
PRINT "sqr"; ERR
SETERRLEVEL 4
PRINT "untrapped next"
PRINT 1 / 0
PRINT "never"
