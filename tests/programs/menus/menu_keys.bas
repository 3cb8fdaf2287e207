REM Keys in a drop-down: Down skips greyed items and separators and stops at the last item
REM that can be picked, Up stops at the first, Left and Right go to the menus that have a title
REM and stop at the ends, Esc closes without a pick; MENUITEMGRAY greys an id in every menu;
REM with a menu key of the program's own (F2) F10 is a key like any other.
MAINMENU "&File", "", "&Edit", "", "", "", 32001, 32001, 32001, 1060, ""
ADDSUBMENU 1, "&New", 78
ADDSUBMENU 1, "", 0
ADDSUBMENU 1, "&Print", 80
ADDSUBMENU 1, "&Save", 83
ADDSUBMENU 1, "E&xit", 1045
ADDSUBMENU 1, "&Undo", 85
ADDSUBMENU 3, "&Undo", 85
ADDSUBMENU 3, "&Copy", 67
MENUITEMGRAY 85
MENUITEMGRAY 80
DO
  K$ = INKEY$
  IF LEN(K$) = 2 THEN
    PRINT "ext"; ASC(RIGHT$(K$, 1))
  ELSEIF LEN(K$) = 1 THEN
    PRINT "pick "; K$
  END IF
LOOP UNTIL K$ = "q"
