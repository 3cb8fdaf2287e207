REM Message boxes and file dialogs on a graphics screen (SCREEN 12, 9 and 2: the 480-, 350-
REM and 200-line layouts) answered with keys, and the picture beneath given back
MKDIR "DATA"
OPEN "DATA\A.TXT" FOR OUTPUT AS #1: CLOSE #1
F$ = "T" + CHR$(0) + "*.TXT" + CHR$(0)
FOR M = 1 TO 3
  READ MODE
  SCREEN MODE
  LINE (100, 60)-(300, 120), 15, BF
  PRINT "before"; POINT(200, 100)
  MESSAGEBOX "Go on?", "Question", 4
  PRINT "mode"; MODE; "no "; DIALOG$(7); " point "; POINT(200, 100)
  OPENFILEREAD F$, "", "", "Open"
  PRINT DIALOG$(100); " "; DIALOG$(102); " point "; POINT(200, 100)
NEXT M
DATA 12, 9, 2
