REM A coloured text menu: pick an item with the number keys, Esc leaves.
CLS
COLOR 14, 1
LOCATE 3, 30, 0
PRINT " Quorvel Menu "
COLOR 15, 0
LOCATE 6, 28, 0
PRINT "1  Say hello"
LOCATE 7, 28, 0
PRINT "2  Count to five"
LOCATE 8, 28, 0
PRINT "Esc  Leave"
DO
  K$ = INKEY$
  IF K$ = "1" THEN
    LOCATE 12, 28, 0
    COLOR 10, 0
    PRINT "Hello there!     "
  ELSEIF K$ = "2" THEN
    LOCATE 12, 28, 0
    COLOR 11, 0
    FOR I% = 1 TO 5
      PRINT I%;
    NEXT
    PRINT
  END IF
LOOP UNTIL K$ = CHR$(27)
COLOR 7, 0
CLS
