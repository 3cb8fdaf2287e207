REM 80 characters on the bottom row, then one more: the screen scrolls first, once
PRINT "top"
LOCATE 25, 1
PRINT STRING$(80, "b");
PRINT "c";
LOCATE 25, 1
PRINT STRING$(80, "d");
PRINT
PRINT "e";
