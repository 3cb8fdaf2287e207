REM A message box left open when the input ends: it stays on the screen over the program's
REM text, the Yes and No buttons of type 36 with the "?" icon, the focus (capitals) on Yes,
REM the text cut at its comma, "&" not shown
FOR I = 1 TO 20
  PRINT "line"; I; STRING$(60, 46)
NEXT I
MESSAGEBOX "Save the &changes, please", "Question", 36
PRINT "never printed"
