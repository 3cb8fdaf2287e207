REM The INPUT line editor with Backspace, Left, Delete and Right (a space at the end)
INPUT "first"; A$
PRINT "["; A$; "]"
INPUT "second"; B$
PRINT "["; B$; "]"
