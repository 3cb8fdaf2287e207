' The DOS runtime has COM1 and COM2 only: OPEN of COM3 is runtime error 1.
SETERRLEVEL 5
PRINT "before"
OPEN "COM3:1200" AS #1
PRINT "never"
