' Integer division with an operand that is not an integer is computed in real mode: both
' operands truncated toward zero, then divided with truncation. Its result is read through a
' real temporary, which must hold the quotient and not what an earlier expression left there.
PRINT 1.5 * 4; 2.25 + 1
PRINT 7.9 \ 2
X = 7.9: Y = 2
PRINT X \ Y; 7 \ 2; 8.5 \ 2; 9 \ 2.5; -7.9 \ 2
PRINT (7.9 \ 2) + 0.5; 3 * (10.5 \ 4)
Z = 10.5 \ 4: PRINT Z
L& = 1000: PRINT L& * 3; L& \ 7
' MOD, AND and OR in real mode deliver integer temporaries, as their operands are truncated.
PRINT 7.9 MOD 2; -7.5 MOD 2; 6.5 AND 3; 4.2 OR 1
' So do the comparisons, read as integers also when used in further real arithmetic.
PRINT 1.5 = 1.5; 2.5 < 3; 2.5 <> 3; 2.5 >= 3; (X = 7.9) + 0.5; -(X > 1) * 3
