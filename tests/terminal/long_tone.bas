REM A tone of almost two minutes, and another that must wait for it
PRINT "TONE"
SOUND 440, 2000
SOUND 880, 10
PRINT "NEVER"
