REM A window on a graphics screen saves what lies beneath it in two halves, each at most what
REM the graphics library can measure (64 KB): a window over most of the VGA screen is error
REM 1050 and leaves nothing behind, a smaller one is made; in text mode the whole screen fits.
REM SCREEN forgets the windows of the old mode and gives the console the whole new screen.
SETERRLEVEL 5
SCREEN 12
CREATEWINDOW 1, 0, 15, 1, 10, 10, 600, 440
PRINT "large"; ERR
ERR = 0
DESTROYWINDOW 1
CREATEWINDOW 1, 0, 15, 1, 10, 10, 400, 300
PRINT "smaller"; ERR
SELECTWINDOW 1
SCREEN 0
LOCATE 25, 1
PRINT "at"; CSRLIN;
SELECTWINDOW 1
PRINT "gone"; ERR
ERR = 0
CREATEWINDOW 2, 0, 15, 1, 1, 1, 78, 23
PRINT "text"; ERR
