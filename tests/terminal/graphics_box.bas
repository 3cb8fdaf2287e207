REM A message box over a picture in half blocks: it shows while it waits for its key (drawn
REM just after the key that opened it), and closing it gives back the picture as it was.
SCREEN 12
FOR I% = 0 TO 15
  LINE (I% * 40, 0)-(I% * 40 + 39, 479), I%, BF
NEXT
DO
  K$ = INKEY$
LOOP UNTIL K$ <> ""
MESSAGEBOX "Over the picture", "Box", 0
DO
  K$ = INKEY$
LOOP UNTIL K$ <> ""
