REM A picture taken only when the program ends: the scrolled lines before CLS are gone, CLS
REM blanks in the colour set then, and what follows is drawn over the blanks
FOR i = 1 TO 35
  PRINT "before CLS"; i
NEXT i
COLOR 15, 1
CLS
PRINT "after CLS"; CSRLIN; POS(0)
COLOR 0, 7
LOCATE 10, 20
PRINT "row 10";
