REM 0 ^ 0 is mathematics error 2001
Z = 0
PRINT Z ^ 0
