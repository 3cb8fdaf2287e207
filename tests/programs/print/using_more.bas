REM PRINT USING: one format per statement in a loop, carries, cutting to the field's width
FOR I% = 1 TO 2
PRINT USING "Item ## costs ###.##"; I%; I% * 2.5
NEXT
PRINT USING "##.##"; 99.995
PRINT USING "##.##"; 0.125
PRINT USING "#.##"; -0.001
REM the constant keeps 7 digits in the executable (1234568), and the field takes 8 of its text
PRINT USING "##,###.##"; 1234567.5
PRINT USING "Name: ## !"; "Ann"
