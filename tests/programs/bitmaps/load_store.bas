REM A picture drawn in a memory bitmap, stored as a file in each coding, loaded back onto
REM the display as it was, cropped, shrunk and enlarged
SETERRLEVEL 5
SCREEN 12
CREATEBITMAP 1, 0, 16, 8
SELECTBITMAP 1
LINE (0, 0)-(15, 7), 4, BF
LINE (0, 0)-(7, 3), 14, BF
PSET (15, 7), 1
STOREBITMAP 0, "PIC.BMP", 0, 0, 16, 8, 0
STOREBITMAP 0, "PICRLE.BMP", 0, 0, 16, 8, 1
SELECTDISPLAY
LOADBITMAP "PIC.BMP", 0, 400, 300, 0, 0, 16, 8, 0, 1, 1
LOADBITMAP "picrle.bmp", 0, 420, 300, 0, 0, 16, 8, 0, 1, 1
PRINT "1:1"; POINT(400, 300); POINT(408, 300); POINT(415, 307); POINT(416, 307); POINT(400, 308)
PRINT "rle"; POINT(420, 300); POINT(428, 300); POINT(435, 307); POINT(436, 307)
REM rows 2 to 5 from the top, 12 columns: the crop's top row is drawn at y
LOADBITMAP "PIC.BMP", 0, 440, 300, 0, 2, 12, 4, 0, 1, 1
PRINT "crop"; POINT(440, 300); POINT(440, 301); POINT(440, 302); POINT(451, 300); POINT(452, 300); POINT(440, 304)
REM horizontal scale -2: every second column; vertical scale 2: every row twice
LOADBITMAP "PIC.BMP", 0, 460, 300, 0, 0, 16, 8, 0, -2, 2
PRINT "shrunk"; POINT(460, 300); POINT(463, 300); POINT(464, 300); POINT(467, 315); POINT(468, 315); POINT(460, 316)
LOADBITMAP "PIC.BMP", 0, 480, 300, 0, 0, 16, 8, 0, 2, -2
PRINT "enlarged"; POINT(480, 300); POINT(495, 301); POINT(496, 301); POINT(511, 303); POINT(512, 303); POINT(480, 304)
LOADBITMAP "NOFILE.BMP", 0, 0, 0, 0, 0, 1, 1, 0, 1, 1: PRINT "no file"; ERR: ERR = 0
LOADBITMAP "LOAD_STORE.BAS", 0, 0, 0, 0, 0, 1, 1, 0, 1, 1: PRINT "not a bitmap"; ERR: ERR = 0
