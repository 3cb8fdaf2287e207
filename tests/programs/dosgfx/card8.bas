SCREEN 8
REM $INCLUDE: '_card.bas'
