REM A program's dialog with every kind of item, left open: static text, edit field (with the
REM focus), group box, option buttons (one on), check boxes (one on), an icon, a file list,
REM OK and a push button; a COL item makes no item
OPEN "X.DAT" FOR OUTPUT AS #1: CLOSE #1
OPEN "Y.DAT" FOR OUTPUT AS #1: CLOSE #1
DIM D$(13)
D$(1) = "ltext,1,0,20,1,10,Your name:"
D$(2) = "edit,1,1,24,3,11,Ada"
D$(3) = "group,1,4,20,5,12,Colour"
D$(4) = "radio,2,5,10,1,13,&Red"
D$(5) = "radio,2,6,10,1,14,Green,1"
D$(6) = "radio,2,7,10,1,15,Blue"
D$(7) = "col,,,,,,"
D$(8) = "check,24,5,12,1,16,Bold,1"
D$(9) = "check,24,6,12,1,17,Italic"
D$(10) = "sp,30,1,3,3,18,!"
D$(11) = "filelist,26,8,12,5,21,*.DAT,0"
D$(12) = "OK,2,10,8,3,19,OK"
D$(13) = "push,12,10,10,3,20,&Cancel"
DIALOG D$(1), 13, 5, 3, 40, 14, "Every item"
