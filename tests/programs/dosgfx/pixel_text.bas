REM Pixel mode's console: the default font a cell high, colours, CREATEFONT and SELECTFONT of
REM triplex (face "1") and of the small font by its fixed pitch, slot 0 again, FONT, DLEN,
REM FONT$ and LOCATE in pixels over a figure
SCREEN 1000
PRINT "Pixel mode"; FONT(1); FONT(6); FONT(7); DLEN("abc")
COLOR 14, 1
PRINT "yellow on blue"
COLOR 15, 0
CREATEFONT 1, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "1"
SELECTFONT 1
PRINT "Triplex"; FONT(1); DLEN("m"); FONT$(1)
CREATEFONT 2, 24, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, "Courier"
SELECTFONT 2
PRINT "Small fixed"; FONT(1); DLEN("mmm")
SELECTFONT 0
PRINT "slot 0 again"; FONT(1); DLEN("m")
LINE (300, 300)-(400, 400), 12, BF
LOCATE 350, 310: PRINT "at 310,350"; POS(0); CSRLIN
