' CHAIN keeps only as many variables of each type as the chained program's COMMON names, and
' moves the kept arrays to the bottom of the array space, where the chained program's own
' arrays must not overlap them; long COMMON texts survive.
COMMON A%, B%, C%, T$, V()
DIM W(200)
W(200) = 5
A% = 1: B% = 2: C% = 3
T$ = STRING$(30, "t") + "end"
DIM V(3)
FOR I% = 0 TO 3: V(I%) = I% + 0.5: NEXT
CHAIN "_COMPACT.EXE"
