REM Two tones, the second after the first has ended; the last SOUND waits for the second
REM (the Windows runtime stops a note still playing when the program ends)
SOUND 440, 9
SOUND 880, 9
SOUND 0, 0
PRINT "played"
