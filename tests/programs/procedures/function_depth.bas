' FUNCTION recursion goes down to the last procedure level, whatever the calls nest in: a
' call inside another call's arguments costs one level, and only the call made at level 49
' is runtime error 530.
DECLARE FUNCTION Ack% (M%, N%)
DECLARE FUNCTION Depth% (N%)
PRINT Ack%(2, 3); Ack%(3, 1); Ack%(3, 2)
PRINT Depth%(1)
PRINT "start"
PRINT Depth%(-1)
PRINT "never"
STOP
FUNCTION Ack% (M%, N%)
  IF M% = 0 THEN
    Ack% = N% + 1
  ELSEIF N% = 0 THEN
    Ack% = Ack%(M% - 1, 1)
  ELSE
    Ack% = Ack%(M% - 1, Ack%(M%, N% - 1))
  END IF
END FUNCTION
' From 1: 49 levels deep, the last one returning 49. From -1: one level more.
FUNCTION Depth% (N%)
  IF N% = 49 THEN Depth% = N% ELSE Depth% = Depth%(N% + 1)
  IF N% = -1 THEN Depth% = 0
END FUNCTION
