' At END SUB the parameters go back into the arguments, and the argument blocks run again to
' find them; a FUNCTION called there (in a subscript) must not disturb the values the SUB
' leaves, numbers or texts, nor the place the program returns to.
DECLARE FUNCTION F%(N%)
DIM A%(5), B$(3)
A%(2) = 7
CALL S(A%(F%(1) + 1))
PRINT "after"; A%(2)
FOR I% = 1 TO 2
  CALL T(A%(F%(1) + 1))
  PRINT "i"; I%; A%(2)
NEXT
X$ = "start"
B$(2) = "old"
CALL U(X$, B$(F%(1) + 1), A%(F%(2)))
PRINT X$; " "; B$(2); A%(2)
STOP
FUNCTION F%(N%)
  T$ = "local text of the function"
  F% = N%
END FUNCTION
SUB S(X%)
  X% = X% + 1
END SUB
SUB T(X%)
  FOR K% = 1 TO 5
    IF K% = 2 THEN EXIT SUB
    X% = X% + 1
  NEXT
END SUB
SUB U(P$, Q$, R%)
  P$ = P$ + " and a longer end"
  Q$ = "new element text"
  R% = -5
END SUB
