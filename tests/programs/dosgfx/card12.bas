SCREEN 12
REM $INCLUDE: '_card.bas'
