' CHAIN to a program that does not exist ends with the loader's initialization error 235.
SETERRLEVEL 5
PRINT "chaining"
CHAIN "NOWHERE.EXE"
PRINT "never"
