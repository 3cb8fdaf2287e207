REM Two tones, the second after the first has ended
SOUND 440, 9
SOUND 880, 9
PRINT "played"
