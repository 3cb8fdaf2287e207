' The string heap's limits: under Windows it grows in steps of 5000 bytes until its usable
' size is above 59999 and then reports 501; under DOS it is a fixed block (half the free memory)
' and a full heap ends a store into an array element with 241. Twelve characters take two cells.
DIM S$(13000)
FOR I% = 0 TO 13000
  S$(I%) = "ABCDEFGHIJKL"
  IF (I% MOD 1000) = 0 THEN PRINT I%;
NEXT
PRINT "all"
