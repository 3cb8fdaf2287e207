REM GET and PUT: an image taken from the window and put back with each action; the image is
REM 6 bytes of header and the pixels, and PUT without an action copies; with a palette of its
REM own the actions work on the colour numbers
SCREEN 12, 16
DIM IMG%(100)
LINE (0, 200)-(7, 207), 5, BF
LINE (2, 202)-(5, 205), 10, BF
GET (0, 200)-(7, 207), IMG%(0)
PRINT "header:"; IMG%(1) \ 256; IMG%(2) \ 256
PUT (100, 200), IMG%(0)
LINE (200, 200)-(207, 207), 3, BF
PUT (200, 200), IMG%(0),AND
LINE (300, 200)-(307, 207), 3, BF
PUT (300, 200), IMG%(0),OR
LINE (400, 200)-(407, 207), 3, BF
PUT (400, 200), IMG%(0),XOR
PUT (500, 200), IMG%(0),XOR
PUT (500, 200), IMG%(0),XOR
PRINT "pset:"; POINT(100, 200); POINT(103, 203)
PRINT "and:"; POINT(200, 200); POINT(203, 203)
PRINT "or:"; POINT(300, 200); POINT(303, 203)
PRINT "xor:"; POINT(400, 200); POINT(403, 203)
PRINT "xor twice:"; POINT(500, 200); POINT(503, 203)
