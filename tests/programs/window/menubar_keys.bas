REM The menu bar from the keyboard: Alt pressed and released alone enters it at its first
REM title, Left and Right move along the titles (round the ends), Enter opens a drop-down,
REM Down moves in it and Enter picks; Escape closes a drop-down back to its title and a second
REM Escape leaves the bar; a letter in the bar opens its title; F10 stays the program's key
MAINMENU "&File", "&Edit", "&Help", "", "", "", 0, 0, 0, 0, ""
ADDSUBMENU 1, "&Open", 79
ADDSUBMENU 1, "E&xit", 88
ADDSUBMENU 2, "&Copy", 67
ADDSUBMENU 2, "&Paste", 80
ADDSUBMENU 3, "&About", 65
PRINT "menus"; MOUSEON
DO
  K$ = INKEY$
  IF K$ <> "" THEN
    IF LEN(K$) = 2 THEN PRINT "ext"; ASC(RIGHT$(K$, 1)) ELSE PRINT "got "; K$
    N = N + 1
  END IF
LOOP UNTIL N = 5
