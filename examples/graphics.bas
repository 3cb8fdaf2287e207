REM Graphics demo for the window runtime: lines, boxes, circles, fills and palette cycling.
REM The wheel turns by changing its palette entries, not by drawing it again.
SCREEN 12, 256
COLOR 15
LOCATE 1, 27: PRINT "Quorvel graphics demo"

REM A fan of lines in the sixteen greys (colours 16 to 31)
FOR I% = 0 TO 15
  LINE (0, 479)-(I% * 20, 40), 16 + I%
NEXT

REM Boxes, outlined and filled
FOR I% = 0 TO 5
  LINE (420 + I% * 8, 40 + I% * 8)-(620 - I% * 8, 160 - I% * 8), 9 + I%, B
NEXT
LINE (470, 80)-(570, 120), 14, BF

REM A wheel of 24 segments drawn with radius lines and filled in the 24 hues (32 to 55)
CX% = 320: CY% = 280: R% = 150
FOR I% = 0 TO 23
  A! = I% * 6.2832 / 24
  LINE (CX%, CY%)-(CX% + COS(A!) * R%, CY% - SIN(A!) * R%), 15
NEXT
CIRCLE (CX%, CY%), R%, 15
FOR I% = 0 TO 23
  A! = (I% + .5) * 6.2832 / 24
  PAINT (CX% + COS(A!) * R% * .7, CY% - SIN(A!) * R% * .7), 32 + I%, 15
NEXT

REM An ellipse and a pie at the sides
CIRCLE (90, 330), 60, 10, , , .5
PAINT (90, 330), 2, 10
CIRCLE (560, 330), 60, 12, -.5, -5.5
PAINT (540, 330), 4, 12

REM Turn the wheel: each step gives every hue entry the colour of its neighbour
DIM HUE&(23)
FOR I% = 0 TO 23
  F% = (I% MOD 4) * 64
  R& = 0: G& = 0: B& = 0
  IF I% < 4 THEN
    R& = 255: G& = F%
  ELSEIF I% < 8 THEN
    R& = 255 - F%: G& = 255
  ELSEIF I% < 12 THEN
    G& = 255: B& = F%
  ELSEIF I% < 16 THEN
    G& = 255 - F%: B& = 255
  ELSEIF I% < 20 THEN
    R& = F%: B& = 255
  ELSE
    R& = 255: B& = 255 - F%
  END IF
  HUE&(I%) = R& + G& * 256 + B& * 65536
NEXT
FOR TURN% = 0 TO 47
  FOR I% = 0 TO 23
    PALETTE 32 + I%, HUE&((I% + TURN%) MOD 24)
  NEXT
  T! = TIMER
  DO
  LOOP UNTIL TIMER <> T!
NEXT
LOCATE 30, 30: PRINT "Press a key to end";
DO
LOOP UNTIL INKEY$ <> ""
