REM Inside a SUB the variables are local: a local long or integer variable prints through a
REM single like a temporary, a local long array element with all its digits
SUB SHOW
L& = 123456
L& = L& * 1000 + 789
PRINT L&
K% = 300
PRINT K%; STR$(K%)
DIM B&(2)
B&(1) = L&
PRINT B&(1)
END SUB
CALL SHOW
G& = 123456
G& = G& * 1000 + 789
PRINT G&
