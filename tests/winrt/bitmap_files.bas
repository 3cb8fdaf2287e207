REM STOREBITMAP at 4 and 8 bits per pixel, plain and run-length coded
SCREEN 12
CREATEBITMAP 1, 0, 300, 10
SELECTBITMAP 1
LINE (0, 0)-(299, 9), 4, BF
PSET (5, 5), 14: PSET (6, 5), 1: PSET (7, 5), 2: PSET (8, 5), 15
STOREBITMAP 0, "plain4.bmp", 0, 0, 20, 10, 0
STOREBITMAP 0, "rle4.bmp", 0, 0, 300, 10, 1
SELECTDISPLAY
SCREEN 12, 256
LINE (0, 0)-(299, 9), 4, BF
PSET (5, 5), 14: PSET (6, 5), 1: PSET (7, 5), 2: PSET (8, 5), 15
STOREBITMAP 0, "plain8.bmp", 0, 0, 21, 10, 0
STOREBITMAP 0, "rle8.bmp", 0, 0, 300, 10, 1
STOREBITMAP 0, "NODIR\x.bmp", 0, 0, 2, 2, 0
