REM INPUT into elements, longs and integers: every number is rounded to a single first, then
REM stored with truncation (so a long gets the single's value, an integer the low 16 bits)
DIM A%(3), S$(2)
INPUT A%(1), S$(1)
PRINT A%(1); S$(1)
INPUT L&
PRINT L&
INPUT B%
PRINT B%
INPUT C
PRINT C
