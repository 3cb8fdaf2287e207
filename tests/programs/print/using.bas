REM PRINT USING: rounding by text, cutting, comma positions, literals and items past the fields
PRINT USING "##.##"; 3.14159
PRINT USING "##.##"; 9.999
PRINT USING "###.#"; -9.99
PRINT USING "###"; 2.7
PRINT USING "###"; 12345
PRINT USING "#,###"; 1234
PRINT USING "#,###"; 12
PRINT USING "Total: ##.## units"; 3.14159
PRINT USING "## and ##"; 1; 2
PRINT USING "[##]"; 5; 2.5
PRINT USING "## x ##"; "ab"; 3
PRINT USING "#-#"; 1;
PRINT 7
PRINT USING 5; 3.7
PRINT USING "##,###.##"; 1234.5
