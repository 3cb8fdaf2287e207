REM Graphics demo for the DOS runtime: lines, boxes, circles, fills and palette cycling in the
REM sixteen colours of SCREEN 12. The wheel turns by changing the colour registers of its
REM segments, not by drawing it again.
SCREEN 12
COLOR 15
LOCATE 1, 25: PRINT "Quorvel DOS graphics demo"

REM A fan of lines in colours 1 to 15
FOR I% = 1 TO 15
  LINE (0, 479)-(I% * 20, 40), I%
NEXT

REM Boxes, outlined and filled
FOR I% = 0 TO 5
  LINE (420 + I% * 8, 40 + I% * 8)-(620 - I% * 8, 160 - I% * 8), 9 + I%, B
NEXT
LINE (470, 80)-(570, 120), 14, BF

REM A wheel of 12 segments drawn with radius lines and filled in colours 1 to 12
CX% = 320: CY% = 280: R% = 150
FOR I% = 0 TO 11
  A! = I% * 6.2832 / 12
  LINE (CX%, CY%)-(CX% + COS(A!) * R%, CY% - SIN(A!) * R%), 15
NEXT
CIRCLE (CX%, CY%), R%, 15
FOR I% = 0 TO 11
  A! = (I% + .5) * 6.2832 / 12
  PAINT (CX% + COS(A!) * R% * .7, CY% - SIN(A!) * R% * .7), 1 + I%, 15
NEXT

REM An ellipse and a pie at the sides
CIRCLE (560, 420), 60, 13, , , .5
PAINT (560, 420), 13, 13
CIRCLE (560, 270), 60, 14, -.5, -5.5
PAINT (540, 270), 14, 14

REM Twelve hues, red in the low byte, then green, then blue, as PALETTE takes them in SCREEN 12
DIM HUE&(11)
FOR I% = 0 TO 11
  F% = (I% MOD 2) * 128
  R& = 0: G& = 0: B& = 0
  IF I% < 2 THEN
    R& = 255: G& = F%
  ELSEIF I% < 4 THEN
    R& = 255 - F%: G& = 255
  ELSEIF I% < 6 THEN
    G& = 255: B& = F%
  ELSEIF I% < 8 THEN
    G& = 255 - F%: B& = 255
  ELSEIF I% < 10 THEN
    R& = F%: B& = 255
  ELSE
    R& = 255: B& = 255 - F%
  END IF
  HUE&(I%) = R& + G& * 256 + B& * 65536
NEXT
REM Turn the wheel: each step gives every segment the hue of its neighbour
FOR TURN% = 0 TO 23
  FOR I% = 0 TO 11
    PALETTE 1 + I%, HUE&((I% + TURN%) MOD 12)
  NEXT
  T! = TIMER
  DO
  LOOP UNTIL TIMER <> T!
NEXT
LOCATE 30, 30: PRINT "Press a key to end";
DO
LOOP UNTIL INKEY$ <> ""
