REM Counts and positions outside their ranges: negative counts give nothing, a start below 1
REM counts as 1, made strings stop at 2048 characters, CHR$ keeps the low 8 bits
S$ = "HELLO"
PRINT "["; LEFT$(S$, -1); "]["; RIGHT$(S$, -2); "]["; MID$(S$, 2, -1); "]["; SPACE$(-3); "]"
PRINT MID$(S$, 0, 2); INSTR(0, S$, "L"); INSTR(9, S$, "")
PRINT LEN(STRING$(3000, 65)); LEN(SPACE$(5000)); LEN(MID$(STRING$(2048, "x"), 1, 5000))
PRINT ASC(CHR$(256 + 66)); ASC(CHR$(-1)); LEN(CHR$(0))
PRINT UCASE$("azAZ{`@"); VAL("&H1F"); VAL("  -.5E1")
