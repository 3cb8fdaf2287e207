REM Smaller Font and Larger Font of the system menu change the console font and the window's
REM size; the text is repainted from the text store in the new cells
PRINT "font commands"
LOCATE 3, 10
PRINT "row 3"
INPUT a$
PRINT "after smaller"
INPUT b$
PRINT "after two larger"
