REM A picture taken only when the program ends, after output that scrolled many times, in
REM colours, inside and outside a scroll area, with CHR$(12) clearing only the area
FOR i = 1 TO 40
  COLOR i MOD 16, (i \ 16) MOD 8
  PRINT "line"; i; STRING$(i MOD 50, "#")
NEXT i
COLOR 7, 0
SCROLLAREA 10, 5, 60, 15
PRINT CHR$(12);
FOR i = 1 TO 30
  PRINT "area"; i, "zone"
NEXT i
SCROLLAREA 1, 1, 80, 25
LOCATE 25, 1
COLOR 14, 4
PRINT "bottom row"
PRINT "scrolled once more";
