N = N + 1
PRINT "included"; N
