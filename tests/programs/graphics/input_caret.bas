REM INPUT in a graphics window shows the caret at the cursor while it waits, and hides it after
SCREEN 12
CIRCLE (320, 240), 100, 14
LOCATE 5, 10
INPUT "Name"; N$
PRINT "Hello "; N$
