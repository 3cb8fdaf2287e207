REM Functions the DOS runtime serves itself; under Windows they belong to later parts
IF OSTYPE = 1 THEN
  PRINT MOUSEON; MOUSEX; MOUSEY; MOUSEB
  PRINT SYSTEM(1); SYSTEM(2); SYSTEM(5); SYSTEM(7); SYSTEM(13); SYSTEM(99)
ELSE
  PRINT "windows"
END IF
