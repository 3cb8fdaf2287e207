' READ converts each DATA item for its target: integers truncate and keep 16 bits, longs take
' the text's whole digits, singles round, an item that is not a number or is empty gives 0,
' unquoted text is upper case and quoted text keeps its case and commas. RESTORE restarts at a
' labelled DATA line; READ works into array elements and in a SUB.
DIM V(2)
DATA 2.9, -2.9, 40000, 123456789, 123456789, abc, , 1.9
READ A%, B%, C%, L&, S, X, Y, M&
PRINT A%; B%; C%; L&; S; X; Y; M&
Words: DATA hello, "Mixed, Case", 7
READ W$, Q$, V(2)
PRINT W$; "|"; Q$; "|"; V(2)
RESTORE Words
CALL Again
STOP
SUB Again
  READ T$
  PRINT "again "; T$
END SUB
