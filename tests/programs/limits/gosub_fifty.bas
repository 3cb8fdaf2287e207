' Fifty nested GOSUBs fit and all of them return.
D% = 0: R% = 0
GOSUB Down
PRINT "returned"; R%; "deepest"; M%
STOP
Down:
D% = D% + 1
IF D% > M% THEN M% = D%
IF D% < 50 THEN GOSUB Down
R% = R% + 1
RETURN
