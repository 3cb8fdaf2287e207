' Statements the compiler rewrites within their line: NEXT before a colon, single-line IF with
' ELSE and line numbers, READ of several variables, and a word before a colon as a label.
FOR I = 1 TO 3: PRINT I;: NEXT: PRINT 9
A = -1
IF A THEN PRINT "then";                                                                                                                                                                                                                                       ELSE PRINT "else";
IF A = 0 THEN PRINT "then" ELSE PRINT "else": PRINT "same branch"
IF A THEN IF A = 2 THEN PRINT "inner" ELSE PRINT "inner else"
IF A THEN 100 ELSE 200
100 PRINT "at 100": GOTO 300
200 PRINT "at 200"
300 READ X, Y Z
PRINT X + Y + Z
DATA 1, 2, 3
N = 0
DO
  N = N + 1
  IF N = 3 THEN EXIT DO
LOOP UNTIL N > 10
PRINT "left at"; N
GOTO CLS
PRINT "skipped"
CLS:
PRINT "at the label"
PRINT 7 MOD 4 + 1
