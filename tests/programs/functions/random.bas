REM RND and IRND without RANDOMIZE: the fixed default sequence, always inside the range
PRINT RND; IRND(1, 100)
BAD% = 0
FOR I% = 1 TO 2000
R = RND
IF R < 0 OR R > 1 THEN BAD% = BAD% + 1
K% = IRND(1, 6)
IF K% < 1 OR K% > 6 THEN BAD% = BAD% + 1
NEXT
PRINT BAD%; IRND(5, 2); IRND(3, 3)
