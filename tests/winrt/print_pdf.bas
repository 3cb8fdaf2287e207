REM A printed document of two pages: text in three fonts (one turned), a filled box and a
REM circle on the first page, a line on the second; the print dialog answered by its default
SETERRLEVEL 5
SCREEN 1000
PRINT "printer"; PRTJOB(0)
SELECTPRINT : PRINT "SELECTPRINT before PRINTCONTROL"; ERR: ERR = 0
PRINTCONTROL 1, R, 1, 2, 1, 2, 1
PRINT "dialog"; R; "job"; PRTJOB(0); "pages"; PRTJOB(1); PRTJOB(2); PRTJOB(3); PRTJOB(4); "copies"; PRTJOB(5)
PRINTCONTROL 1, R2, 0, 0, 0, 0, 0
PRINT "second PRINTCONTROL 1 leaves"; R2
CREATEFONT 1, 120, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman"
CREATEFONT 2, 60, 0, 0, 0, 400, 1, 1, 0, 0, 0, 0, 0, 0, "Arial"
CREATEFONT 3, 60, 0, 900, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Courier New"
COLOR 0, 15
SELECTPRINT
PRINT "page font aspect"; FONT(19); FONT(20); "dots"; DEVICE(8); DEVICE(10); DEVICE(88)
SELECTFONT 1
LOCATE 150, 150
PRINT "Page one"
SELECTFONT 2
PRINT "Arial italic underlined, the next line"
PRINT "and one more"
LINE (150, 600)-(2000, 1400), 4, BF
CIRCLE (1100, 1000), 300, 14
SELECTFONT 3
LOCATE 3000, 2200
PRINT "Courier turned up"
SELECTDISPLAY
PRINT "display font aspect"; FONT(19); "dots"; DEVICE(8)
PRINTCONTROL 2, R, 0, 0, 0, 0, 0
SELECTPRINT
SELECTFONT 1
LOCATE 150, 150
PRINT "Page two"
LINE (150, 400)-(2300, 400), 1
SELECTDISPLAY
PRINTCONTROL 3, R, 0, 0, 0, 0, 0
PRINT "ended"; PRTJOB(0)
SELECTPRINT : PRINT "SELECTPRINT after the end"; ERR: ERR = 0
LPRINT "LPRINT still prints plain bytes"
