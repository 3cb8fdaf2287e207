REM Message boxes and file dialogs in a terminal, answered with keys and with the mouse; after
REM each the program shows the answer and waits for "n"
MKDIR "DATA"
OPEN "DATA\A.TXT" FOR OUTPUT AS #1: CLOSE #1
OPEN "DATA\B.TXT" FOR OUTPUT AS #1: CLOSE #1
PRINT "BEFORE THE BOXES"
MESSAGEBOX "Save it?", "Question", 4
PRINT "ANSWER "; DIALOG$(6); DIALOG$(7)
GOSUB WaitN
F$ = "Texts" + CHR$(0) + "*.TXT" + CHR$(0)
OPENFILEREAD F$, "", "DATA", "Keys"
PRINT "TYPED "; DIALOG$(100); " "; DIALOG$(102)
GOSUB WaitN
OPENFILEREAD F$, "", "", "Click"
PRINT "CLICKED "; DIALOG$(100); " "; DIALOG$(102)
GOSUB WaitN
OPENFILEREAD F$, "", "", "Double"
PRINT "DOUBLE "; DIALOG$(100); " "; DIALOG$(102)
GOSUB WaitN
MESSAGEBOX "Really?", "Mouse", 1
PRINT "BOX "; DIALOG$(1); DIALOG$(2)
GOSUB WaitN
STOP
WaitN:
DO
LOOP UNTIL INKEY$ = "n"
RETURN
