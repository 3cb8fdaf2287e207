' Block IF with ELSEIF and ELSE, the single-line forms and their rewriting.
FOR I = 1 TO 4
  IF I = 1 THEN
    PRINT "one"
  ELSEIF I = 2 THEN
    PRINT "two"
  ELSEIF I = 3 THEN
    PRINT "three"
  ELSE
    PRINT "many"
  END IF
NEXT
A = 1
' Only -1 is true.
IF A THEN PRINT "yes" ELSE PRINT "no"
IF A = 1 THEN PRINT "yes" ELSE PRINT "no"
IF A = 1 THEN IF A > 5 THEN PRINT "big" ELSE PRINT "small"
IF A = 1 THEN PRINT "a": PRINT "b"
IF A = 0 THEN PRINT "c": PRINT "d"
PRINT "after"
IF A = 1 THEN 100
PRINT "skipped"
100 PRINT "at 100"
IF A$ = "" AND A = 1 THEN PRINT "and"
IF A = 2 OR A = 1 THEN PRINT "or"
