REM Output targets: drawing and PRINT go to a memory bitmap while it is selected; the
REM display keeps its own cursor and scroll area, the bitmap its own; COPYBITS and
REM STRETCHBITS bring the pictures to the display with raster operations
SETERRLEVEL 5
SCREEN 12
LOCATE 3, 5
CREATEBITMAP 3, 0, 10, 10: PRINT "CREATEBITMAP 3"; ERR: ERR = 0
SELECTBITMAP 2: PRINT "SELECTBITMAP 2 before it exists"; ERR: ERR = 0
COPYBITS 2, 0, 0, 4, 4, DISPLAY, 0, 0, 0: PRINT "COPYBITS from bitmap 2"; ERR: ERR = 0
CREATEBITMAP 1, 0, 64, 48
CREATEBITMAP 2, 0, 8, 8
R = CSRLIN: C = POS(0)
SELECTBITMAP 1
LINE (0, 0)-(63, 47), 4, BF
PSET (10, 10), 14
LOCATE 2, 1
PRINT "A";
R1 = CSRLIN: C1 = POS(0)
SELECTDISPLAY
PRINT "display at"; R; C; "then"; CSRLIN; POS(0)
PRINT "display point"; POINT(10, 10)
SELECTBITMAP 1
PRINT "B";
R2 = CSRLIN: C2 = POS(0)
SELECTDISPLAY
PRINT "bitmap cursor went on from"; R1; C1; "to"; R2; C2
COPYBITS 1, 0, 0, 64, 48, DISPLAY, 100, 300, 0
PRINT "copied"; POINT(100, 300); POINT(110, 310); POINT(163, 347); POINT(164, 347); POINT(163, 348)
SELECTBITMAP 2
LINE (0, 0)-(7, 7), 1, BF
SELECTDISPLAY
REM SRCINVERT: 4 XOR 1 = 5
COPYBITS 2, 0, 0, 8, 8, DISPLAY, 100, 300, &H660046
PRINT "xor"; POINT(100, 300); POINT(107, 307); POINT(108, 308)
REM SRCAND of 1 onto 4 gives 0, SRCPAINT 5; BLACKNESS and WHITENESS ignore the source
COPYBITS 2, 0, 0, 8, 8, DISPLAY, 120, 300, &H8800C6
COPYBITS 2, 0, 0, 8, 8, DISPLAY, 130, 300, &HEE0086
COPYBITS 2, 0, 0, 8, 8, DISPLAY, 140, 300, &H42
COPYBITS 2, 0, 0, 8, 8, DISPLAY, 150, 300, &HFF0062
PRINT "and"; POINT(120, 300); "or"; POINT(130, 300); "black"; POINT(140, 300)
REM a copy within the display reads the picture as it was
COPYBITS DISPLAY, 100, 300, 64, 48, DISPLAY, 104, 300, 0
PRINT "moved"; POINT(103, 300); POINT(104, 300); POINT(167, 347)
REM twice as large: source (0..31, 0..23) onto 64 x 48 at (300, 200)
STRETCHBITS 1, 0, 0, 64, 48, DISPLAY, 300, 200, 32, 24, 0
PRINT "stretched"; POINT(320, 220); POINT(321, 221); POINT(300, 200); POINT(364, 248)
COPYBITS 1, 0, 0, 4, 4, 3, 0, 0, 0: PRINT "COPYBITS to the printer"; ERR: ERR = 0
