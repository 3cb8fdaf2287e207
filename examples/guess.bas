REM A number game: guess the number the computer thinks of.
RANDOMIZE TIMER
SECRET% = IRND(1, 100)
TRIES% = 0
PRINT "I am thinking of a number from 1 to 100."
DO
  INPUT "Your guess"; G%
  TRIES% = TRIES% + 1
  IF G% < SECRET% THEN
    PRINT "Higher!"
  ELSEIF G% > SECRET% THEN
    PRINT "Lower!"
  END IF
LOOP UNTIL G% = SECRET%
PRINT "Right! You needed"; TRIES%; "tries."
