REM LPRINT goes to the printer, not to the screen; PRINT after it is back on the screen
LPRINT "to the printer", 1
PRINT "on the screen"
LPRINT "more";
PRINT "done"
REM What the printer received (stream mode prints into PRINTER.OUT)
OPEN "PRINTER.OUT" FOR INPUT AS #1
DO UNTIL EOF(1)
  LINE INPUT #1, l$
  PRINT "printer: ["; l$; "]"
LOOP
CLOSE #1
