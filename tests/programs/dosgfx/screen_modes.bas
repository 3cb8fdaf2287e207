REM Each SCREEN of a VGA: the mode SYSTEM(7) reports, the screen size, the highest colour,
REM the palette value mask and the cell height (FONT(1)); SCREEN 0 goes back to the text screen of 80 x 25
DATA 2, 8, 9, 12, 1000, 0
FOR I% = 1 TO 6
  READ M%
  SCREEN M%
  LOCATE 1, 1
  PRINT M%; SYSTEM(7); SYSTEM(1); SYSTEM(2); SYSTEM(3); SYSTEM(4); SYSTEM(5); SYSTEM(6); SYSTEM(17); FONT(1)
NEXT
