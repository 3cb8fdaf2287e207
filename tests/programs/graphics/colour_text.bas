REM COLOR in the text window: the sixteen colours on black, blinking colours shown steady,
REM backgrounds above 7 reduced, and COLOR with one argument keeping the background
FOR I% = 0 TO 15
  COLOR I%, 0
  PRINT " colour"; I%;
  COLOR 15 - I%, I% MOD 8
  PRINT " on"; I% MOD 8
NEXT
COLOR 30, 9
PRINT "14 on 1"
COLOR 7
PRINT "7 on 1"
COLOR 7, 0
PRINT "done"
