REM SYSTEM and DEVICE: the window, the screen, the colours, the systems under the program and
REM the capabilities of the display, in text mode and in the graphics modes; SCREEN 2's colours
PRINT "text:"; SYSTEM(1); SYSTEM(2); SYSTEM(3); SYSTEM(4); SYSTEM(5); SYSTEM(6); SYSTEM(7)
PRINT "systems:"; SYSTEM(13); SYSTEM(14); SYSTEM(15); SYSTEM(16); SYSTEM(17); SYSTEM(18); SYSTEM(99)
PRINT "display:"; DEVICE(8); DEVICE(10); DEVICE(12); DEVICE(14); DEVICE(24); DEVICE(104); DEVICE(106); DEVICE(108)
PRINT "unknown capability:"; DEVICE(1)
SCREEN 9
PRINT "9:"; SYSTEM(1); SYSTEM(2); SYSTEM(4); SYSTEM(5); SYSTEM(6); SYSTEM(7)
SCREEN 12, 64
PRINT "12, 64:"; SYSTEM(1); SYSTEM(2); SYSTEM(5); SYSTEM(6)
SCREEN 2
PSET (5, 150), 3
PSET (6, 150), 0
PRINT "2:"; SYSTEM(1); SYSTEM(2); SYSTEM(4); SYSTEM(7); POINT(5, 150); POINT(6, 150)
SCREEN 0
PRINT "back:"; SYSTEM(1); SYSTEM(2); SYSTEM(7)
