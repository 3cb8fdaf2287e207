' An include file's lines are compiled where the metacommand stands.
PRINT "before"
' $INCLUDE: '_part.bas'
REM $INCLUDE: '_part.bas'
PRINT "after"; N
