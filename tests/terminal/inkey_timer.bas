REM An INKEY$ game loop: a star moves on the clock by itself, a and d steer it, q ends the game
CLS
X% = 40
DX% = 1
T = TIMER
MOVES% = 0
DO
  K$ = INKEY$
  IF K$ = "a" THEN DX% = -1
  IF K$ = "d" THEN DX% = 1
  IF TIMER - T >= .1 OR TIMER < T THEN
    T = TIMER
    LOCATE 10, X%, 0
    PRINT " ";
    X% = X% + DX%
    IF X% < 2 THEN X% = 79
    IF X% > 79 THEN X% = 2
    LOCATE 10, X%, 0
    PRINT "*";
    MOVES% = MOVES% + 1
    IF MOVES% = 10 THEN
      LOCATE 1, 1, 0
      PRINT "the star moves by itself"
    END IF
  END IF
  IF K$ = "a" THEN
    LOCATE 2, 1, 0
    PRINT "steered left"
  END IF
LOOP UNTIL K$ = "q"
LOCATE 12, 1, 0
PRINT "game over"
