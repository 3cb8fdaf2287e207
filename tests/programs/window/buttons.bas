REM Clicks on buttons, option buttons, check boxes and hot areas reach the program as keys in
REM the keyboard queue, only after MOUSEON; a click ends a waiting INPUT as Enter and its key
REM stays for INKEY$
CBUTTON "Alpha", 65, 0,"P", 0, 41, 2, 10, 2, 0, 7
CBUTTON "F1 key", 1059, 0,"P", 0, 53, 2, 10, 2, 0, 7
CBUTTON "Option", 66, 0,"R", 0, 41, 5, 10, 1, 0, 7
CBUTTON "Check", 67, 0,"C", 0, 53, 5, 10, 1, 0, 7
CBUTTON "", 68, 0,"I", 0, 65, 2, 5, 2, 0, 7
PRINT "off:"; MOUSEX; MOUSEY; MOUSEB; LEN(INKEY$)
REM The click made while INKEY$ looked is handled here, before MOUSEON
FOR I = 1 TO 100: NEXT
PRINT "on:"; MOUSEON
DO
  K$ = INKEY$
  IF K$ <> "" THEN
    IF LEN(K$) = 2 THEN
      PRINT "ext"; ASC(RIGHT$(K$, 1));
    ELSE
      PRINT "key "; K$;
    END IF
    PRINT " at"; MOUSEX; MOUSEY
    N = N + 1
  END IF
LOOP UNTIL N = 5
RADIOON 65
DBUTTON 999
CHECKON 67
RADIOON 66
INPUT "name"; X$
PRINT "input ["; X$; "] then "; INKEY$
DBUTTON 65
PRINT "gone"; LEN(INKEY$)
