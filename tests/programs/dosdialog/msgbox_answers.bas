REM Message boxes answered with keys: Enter and Space press the button that has the focus, Tab
REM moves it, Esc does nothing; the answer's record is "1", ids not in the box give "" until a
REM box had them. The screen is given back after each box.
LOCATE 3, 1: PRINT "under the boxes"
MESSAGEBOX "ok box", "one", 0
PRINT "ok: 1="; DIALOG$(1); " 6=["; DIALOG$(6); "]"
MESSAGEBOX "yes or no", "two", 4
PRINT "yes/no: 6="; DIALOG$(6); " 7="; DIALOG$(7); " 1="; DIALOG$(1)
MESSAGEBOX "yes no cancel", "three", 3
PRINT "ync: 6="; DIALOG$(6); " 7="; DIALOG$(7); " 2="; DIALOG$(2)
MESSAGEBOX "retry", "four", 2
PRINT "retry: 4="; DIALOG$(4); " 2="; DIALOG$(2)
MESSAGEBOX "ok cancel", "five", 49
PRINT "okcancel: 1="; DIALOG$(1); " 2="; DIALOG$(2)
MESSAGEBOX "type 5", "six", 5
PRINT "type 5: 4="; DIALOG$(4); " 2="; DIALOG$(2)
PRINT "done"
