REM With ON CLOSE GOSUB the close runs the handler at the next poll; the handler asks and the
REM program goes on, until an answer ends it
ON CLOSE GOSUB AskClose
PRINT "running"
DO
  k$ = INKEY$
  IF k$ <> "" THEN PRINT "got "; k$
LOOP WHILE -1
AskClose:
closes = closes + 1
INPUT "Really quit"; a$
IF a$ = "y" THEN
  PRINT "bye after"; closes; "closes"
  STOP
END IF
PRINT "staying"
RETURN
