REM An edit field shows width - 2 characters of its text from the first shown one: the cursor
REM starts after the text, so its end shows; twelve Left keys bring the shown part back with
REM the cursor; the second field, not edited, shows its end and the cell after it
DIM D$(2)
D$(1) = "e,1,1,12,3,10,abcdefghijklmnop"
D$(2) = "e,1,4,12,3,11,0123456789ABCDEF"
DIALOG D$(1), 2, 2, 2, 20, 8, "Scroll"
