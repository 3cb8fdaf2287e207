REM Program dialogs answered with keys, and what DIALOG$ gives after them
DIM D$(8), E$(3), H$(2)
D$(1) = "edit,1,1,24,3,11,Ada"
D$(2) = "radio,2,5,10,1,13,Red"
D$(3) = "radio,2,6,10,1,14,Green,1"
D$(4) = "radio,2,7,10,1,15,Blue"
D$(5) = "check,24,5,12,1,16,Bold,1"
D$(6) = "check,24,6,12,1,17,Italic"
D$(7) = "OK,2,10,8,3,19,OK"
D$(8) = "push,12,10,10,3,20,Cancel"
REM 1: the name typed over, Red chosen (Green goes off), Bold off, Italic on, OK
DIALOG D$(1), 8, 5, 3, 40, 14, "one"
GOSUB Show
REM 2: Enter at once: the items that start on answer 1, OK accepts
DIALOG D$(1), 8, 5, 3, 40, 14, "two"
GOSUB Show
REM 3: Cancel with Space after Tabs; Esc before it does nothing
DIALOG D$(1), 8, 5, 3, 40, 14, "three"
GOSUB Show
REM 4: editing keys: Left, Delete, Right at the end types a blank; at most 80 characters
E$(1) = "e,1,1,30,3,31,Ada"
E$(2) = "e,1,4,30,3,32,"
DIALOG E$(1), 2, 5, 3, 40, 10, "edit"
PRINT "["; DIALOG$(31); "] "; LEN(DIALOG$(32))
REM records beyond the last dialog keep earlier answers; an id no dialog had is ""
PRINT "kept 17="; DIALOG$(17); " 20="; DIALOG$(20); " none=["; DIALOG$(999); "]"
REM 5: F1 is the key of the item with id 59; a malformed item and a Windows list word make
REM no error (the list no item at all)
H$(1) = "push,1,1,10,3,59,Help"
H$(2) = "LI,1,5,10,3,60,"
DIALOG H$(1), 2, 5, 3, 40, 10, "keys"
PRINT "F1: 59="; DIALOG$(59); " 60=["; DIALOG$(60); "]"
H$(1) = "push,1,2"
H$(2) = "OK,1,5,6,3,7,OK"
DIALOG H$(1), 2, 5, 3, 40, 10, "malformed"
PRINT "malformed: 0="; DIALOG$(0); " 7="; DIALOG$(7); " err"; ERR
STOP
Show:
PRINT "["; DIALOG$(11); "]";
FOR I = 13 TO 20
  PRINT " "; DIALOG$(I);
NEXT I
PRINT
RETURN
