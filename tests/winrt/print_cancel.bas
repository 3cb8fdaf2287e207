REM A cancelled print dialog: the result is 2 and no printer exists; a document the program
REM does not end is abandoned when it ends
SETERRLEVEL 5
SCREEN 1000
PRINTCONTROL 1, R, 1, 9, 1, 9, 3
PRINT "cancelled"; R; "job"; PRTJOB(0); "copies"; PRTJOB(5)
PRINTCONTROL 0, R, 0, 0, 0, 0, 0
PRINT "default printer"; R; "job"; PRTJOB(0)
SELECTPRINT
LINE (0, 0)-(100, 100), 1, BF
SELECTDISPLAY
PRINTCONTROL 7, R, 0, 0, 0, 0, 0
PRINT "code 7 changes nothing"; PRTJOB(0)
