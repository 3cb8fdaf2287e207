REM TIMER counts seconds since midnight by the PC's clock ticks
t = TIMER
PRINT t >= 0, t < 86400
