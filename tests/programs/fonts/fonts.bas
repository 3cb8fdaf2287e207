REM Program fonts: CREATEFONT and SELECTFONT in pixel mode, FONT, FONT$ and DLEN from the
REM real fonts, the console's text in the selected font, and the errors of the statements
SETERRLEVEL 5
SCREEN 12
CREATEFONT 1, 20, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial": PRINT "CREATEFONT in SCREEN 12"; ERR: ERR = 0
SELECTFONT 1: PRINT "SELECTFONT in SCREEN 12"; ERR
SCREEN 1000
CREATEFONT 0, 20, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "": PRINT "slot 0"; ERR: ERR = 0
CREATEFONT 11, 20, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "": PRINT "slot 11"; ERR: ERR = 0
SELECTFONT 11: PRINT "select 11"; ERR: ERR = 0
SELECTFONT 5: PRINT "select empty 5"; ERR: ERR = 0
CREATEFONT 1, 20000, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial": PRINT "height 20000"; ERR: ERR = 0
PRINT "console font"; FONT(1); FONT(6); DLEN("abc"); FONT$(0)
CREATEFONT 1, 24, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Courier New"
CREATEFONT 2, -20, 0, 0, 0, 700, 1, 1, 0, 0, 0, 0, 0, 0, "Times New Roman"
CREATEFONT 3, 18, 0, 300, 0, 400, 0, 0, 1, 0, 0, 0, 0, 0, "Helv"
CREATEFONT 4, 28, 9, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, &H22, ""
CREATEFONT 5, 40, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Courier New"
CREATEFONT 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "No Such Face"
SELECTFONT 5: B5 = DLEN("Hello")
SELECTFONT 6: H6 = FONT(1): N6 = LEN(FONT$(0)) > 0
SELECTFONT 1
Y0 = CSRLIN
PRINT "Courier New 24";
X1 = POS(0)
M1 = (DLEN("iiii") = DLEN("WWWW")): P1 = FONT(16) AND 1: H1 = FONT(1): A1 = FONT(2) + FONT(3)
W1 = DLEN("Courier New 24"): F1$ = FONT$(0): S1 = DLEN("Hello")
PRINT
Y1 = CSRLIN
SELECTFONT 2
PRINT "Times bold italic underlined"
M2 = (DLEN("iiii") < DLEN("WWWW")): P2 = FONT(16) AND 1: C2 = FONT(1) - FONT(4)
B2 = FONT(8): I2 = FONT(9): U2 = FONT(10): K2 = FONT(11): F2$ = FONT$(0)
SELECTFONT 4
PRINT "Swiss by its family, 9 wide"
W4 = FONT(6): H4 = FONT(1): F4$ = FONT$(0)
SELECTFONT 3
LOCATE 330, 40
PRINT "Helv turned 30 degrees, struck out";
K3 = FONT(11)
SELECTFONT 0
LOCATE 360, 0
PRINT "fixed"; M1; "bits"; P1; "height"; H1; "ascent+descent"; A1; "advance"; X1 = W1; F1$
PRINT "proportional"; M2; "bits"; P2; "char height"; C2; "weight"; B2; I2; U2; K2; F2$
PRINT "by family: width"; W4; "height"; H4; F4$; " struck"; K3
PRINT "next line"; Y1 - Y0; "larger"; B5 > S1; "default height"; H6; "named"; N6; FONT(21)
