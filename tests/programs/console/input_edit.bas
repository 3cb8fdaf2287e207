REM The INPUT line editor: backspace, left, delete and overwrite, a comma ends, quotes dropped
REM Right at the end of the text: Windows ignores it, DOS types a space
INPUT "first"; a$
PRINT "["; a$; "]"
INPUT "second"; b$
PRINT "["; b$; "]"
INPUT "third"; c$, d$
PRINT "["; c$; "] ["; d$; "]"
INPUT "fourth"; e$
PRINT "["; e$; "]"
INPUT "number"; x
PRINT x * 2
