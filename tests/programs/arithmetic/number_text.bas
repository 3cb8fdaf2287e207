' Number texts of PRINT for values near the seven-digit and exponent limits, and PRINT USING
' where the rounded text is longer than the field and is cut to it (a "." before the first "#"
' is literal text).
T = 10
PRINT 9999999; 12345678; 123456.7; 0.00012345; 2 / 3; -1 / 3
PRINT 100 * T ^ 6; 1 / 8; 0 - 0; T ^ 38; -T ^ 7
PRINT USING "#"; -0.5
PRINT USING "#.#"; 9.96
PRINT USING ".##"; 0.5
PRINT USING "##.##"; 0.005
PRINT USING "#.########"; 1.5
PRINT USING "#,###,###"; 1234567
PRINT USING "$###.##"; 5
PRINT USING "###.#"; -99.99
F$ = "##.#"
PRINT USING F$; 2.25
