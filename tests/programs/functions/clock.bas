REM TIME$ is hh:mm:ss and DATE$ is mm/dd/yyyy
T$ = TIME$
D$ = DATE$
PRINT LEN(T$); MID$(T$, 3, 1); MID$(T$, 6, 1); LEN(D$); MID$(D$, 3, 1); MID$(D$, 6, 1)
