REM STOREBITMAP on the DOS screen, plain and run-length coded, and LOADBITMAP of the files
REM back: as they were, mapped to a changed palette table, not mapped; the file errors.
REM The memory bitmaps, the printer's pages and POSITION are accepted and ignored, silently.
SETERRLEVEL 5
SCREEN 12
CREATEBITMAP 1, 0, 16, 8
SELECTBITMAP 1
SELECTPRINT
PRINTCONTROL 0, R
SELECTDISPLAY
COPYBITS 0, 0, 0, 10, 10, 1, 0, 0, 13369376
STRETCHBITS 0, 0, 0, 10, 10, 1, 0, 0, 20, 20, 13369376
POSITION 10, 10, 100, 100, 0
PRINT "ignored"; ERR; DEVICE(2); PRTJOB(0); R
LINE (0, 0)-(299, 9), 4, BF
PSET (5, 5), 14
PSET (6, 5), 1
PSET (7, 5), 2
PSET (8, 5), 15
STOREBITMAP 0, "plain4.bmp", 0, 0, 20, 10, 0
STOREBITMAP 0, "rle4.bmp", 0, 0, 300, 10, 1
CLS
LOADBITMAP "plain4.bmp", 0, 100, 200, 0, 0, 20, 10, 0, 1, 1
A$ = STR$(POINT(100, 200)) + STR$(POINT(105, 205)) + STR$(POINT(106, 205)) + STR$(POINT(107, 205))
PRINT "plain"; A$; POINT(108, 205); POINT(119, 209); POINT(120, 209); POINT(100, 210)
LOADBITMAP "rle4.bmp", 0, 100, 250, 0, 0, 300, 10, 0, 1, 1
PRINT "rle"; POINT(100, 250); POINT(105, 255); POINT(108, 255); POINT(399, 259); POINT(400, 259)
PALETTE 4, 16711680
LOADBITMAP "plain4.bmp", 0, 100, 300, 0, 0, 20, 10, 0, 1, 1
PRINT "mapped to the new table"; POINT(100, 300); POINT(105, 305)
LOADBITMAP "plain4.bmp", 0, 200, 300, 0, 0, 20, 10, 1, 1, 1
PRINT "not mapped"; POINT(200, 300); POINT(205, 305)
LOADBITMAP "nofile.bmp", 0, 0, 0, 0, 0, 1, 1, 0, 1, 1: PRINT "no file"; ERR: ERR = 0
LOADBITMAP "bitmap_files.bas", 0, 0, 0, 0, 0, 1, 1, 0, 1, 1: PRINT "not a bitmap"; ERR: ERR = 0
STOREBITMAP 0, "nodir/x.bmp", 0, 0, 4, 4, 0: PRINT "no folder"; ERR: ERR = 0
STOREBITMAP 0, "empty.bmp", 0, 0, 0, 4, 0: PRINT "no area"; ERR
