REM 51 controls fit; the 52nd is error 1022 and changes none of them; DBUTTON frees a record
SETERRLEVEL 5
FOR I = 1 TO 51
  CBUTTON "", 100 + I, 0,"I", 0, I, 1, 1, 1, 0, 7
NEXT
PRINT "made 51, error"; ERR
CBUTTON "Extra", 65, 0,"P", 0, 1, 5, 8, 2, 0, 7
PRINT "52nd, error"; ERR
ERR = 0
DBUTTON 101
CBUTTON "Again", 66, 0,"P", 0, 1, 5, 8, 2, 0, 7
PRINT "after DBUTTON, error"; ERR
CLS
FOR I = 1 TO 51
  CBUTTON "", 200 + I, 0,"I", 0, I, 1, 1, 1, 0, 7
NEXT
PRINT "CLS freed them all, error"; ERR
