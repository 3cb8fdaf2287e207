SCREEN 9
REM $INCLUDE: '_card.bas'
