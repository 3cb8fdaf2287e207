' A recursive SUB reaches level 49; the call made there is runtime error 530.
CALL Deeper(1)
STOP
SUB Deeper (D%)
  IF (D% MOD 10) = 0 THEN PRINT D%;
  CALL Deeper(D% + 1)
END SUB
