REM The text functions and the numeric ones that read text
S$ = "HELLO"
PRINT MID$(S$, 2, 3); "|"; MID$(S$, 9, 1); "|"; LEFT$("ABC", 5); "|"; RIGHT$(S$, 2)
PRINT INSTR(5, "ABCABC", "BC"); INSTR("ABC", ""); INSTR("ABC", "X")
PRINT LEN(S$); ASC("A"); VAL("&HFF"); VAL("&hff"); VAL(" 12abc"); VAL("")
PRINT UCASE$("abc Xyz 1"); CHR$(65); STRING$(3, "xy"); STRING$(2, 66); "["; SPACE$(3); "]"
PRINT STR$(-5); STR$(3); STR$(2.5); STR$(-0.25); STR$(1 / 3)
A% = -5
X = 100000
PRINT STR$(A%); "|"; STR$(X); "|"
PRINT VAL(STR$(2.5)) * 2; VAL("1e3"); VAL("-2.5")
