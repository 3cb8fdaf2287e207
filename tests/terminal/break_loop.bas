REM A loop that never ends by itself, without output or keys: Ctrl-C ends it
PRINT "LOOPING"
DO
  X = X + 1
LOOP UNTIL X < 0
