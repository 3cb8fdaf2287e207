' VAL, STR$ and INSTR at the edges of their rules.
PRINT VAL("&HG"); VAL("&H 1"); VAL("  &H10"); VAL("+5"); VAL(".5"); VAL("1,000"); VAL("-"); VAL("12 34")
L& = 123456789: Z% = 0
PRINT STR$(Z%); "|"; STR$(0); "|"; STR$(-0.0000001); "|"; STR$(0.0000004); "|"; STR$(1000000)
PRINT STR$(123.456); "|"; STR$(0.1); "|"; STR$(L&); "|"; STR$(-32768)
S$ = "HELLO"
PRINT INSTR(9, S$, "L"); INSTR(2, "ABAB", "AB"); INSTR("ABC", "ABCD"); INSTR(3, "ABC", "C"); INSTR(4, S$, "LO")
PRINT "["; LEFT$(S$, 0); RIGHT$(S$, 0); "]"; MID$(S$, 5, 1); MID$(S$, 4, 100); MID$(S$, 6, 1); "]"
PRINT "B" >= "AA"; "AA" <= "B"; "abc" <> "abc"; "a" > "B"; "" = ""; CHR$(200) > CHR$(100)
PRINT LEN("A" + CHR$(0) + "B"); "A" + CHR$(0) < "A" + CHR$(1)
