' Integer arithmetic keeps 16 bits and wraps; every conversion to an integer or a long
' truncates toward zero and keeps the low bits. A LET rounds a real to a single first only for
' integer array elements.
A% = 300: B% = 300
PRINT A% * B%; 300 * 300
A% = 32767: A% = A% + 1: PRINT A%;
A% = -32768: A% = A% - 1: PRINT A%;
A% = -32768: B% = -1: PRINT A% * B%; A% \ B%; A% MOD B%
A% = 40000: PRINT A%;
A% = 2.9: PRINT A%;
A% = -2.9: PRINT A%;
A% = 65536 + 7: PRINT A%;
X = 100000: A% = X: PRINT A%;
L& = 70000: A% = L&: PRINT A%
A% = 7: B% = -2: PRINT A% MOD B%; -A% MOD B%; A% \ B%
PRINT 7.9 MOD 2.5; 3.9 AND 1.9
PRINT -1 AND 255; 256 OR 1; 12 AND 10; -2 OR 1
A% = -1: B% = 1: PRINT A% < B%; A% > B%
L& = 2147483647: L& = L& + 1: PRINT L&
L& = 123456789: L& = L& + 1: PRINT L&
DIM E%(1)
E%(0) = 65535 + 0.999: A% = 65535 + 0.999
PRINT E%(0); A%
