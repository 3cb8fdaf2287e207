' A trapped error ends its statement where it was found: operands not read yet are skipped
' whole (the value of a PUT or GET with record 0 is never evaluated) and the program goes on
' with the next statement, on the same line too. Functions that fail give 0 or the empty text.
' A fatal error stays fatal while trapping is on.
DECLARE FUNCTION Noisy$(T$)
SETERRLEVEL 5
OPEN "RESUME.DAT" FOR BINARY AS #1
PUT #1, 0, Noisy$("put value"): PRINT "after put"; ERR
ERR = 0
B$ = "XX"
GET #1, 0, B$: PRINT "after get"; ERR; B$
ERR = 0
GET #7, 1, B$: PRINT "get closed"; ERR; B$
ERR = 0
PRINT #7, "x": PRINT "print closed"; ERR
ERR = 0
A = 5
READ A: PRINT "read"; ERR; A
ERR = 0
PRINT "a"; 1 / 0; "b"; ERR
ERR = 0
PRINT EOF(7); ERR
ERR = 0
PRINT LOC(7); ERR
ERR = 0
PRINT "["; INPUT$(3, 7); "]"; ERR
CLOSE #1
KILL "RESUME.DAT"
PRINT "return"
RETURN
PRINT "never"
STOP
FUNCTION Noisy$(T$)
  PRINT "evaluated "; T$
  Noisy$ = T$
END FUNCTION
