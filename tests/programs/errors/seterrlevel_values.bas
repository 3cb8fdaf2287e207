' SETERRLEVEL truncates its value: 5.9 switches trapping on, 4.9 and every other value off.
' ERR is an ordinary variable for the program: it can be set and used in expressions.
SETERRLEVEL 5.9
X = ASC("")
PRINT "5.9 traps"; ERR
ERR = ERR - 4
PRINT "err set"; ERR; ERR * 2
SETERRLEVEL 4.9
SETERRLEVEL 5
READ Y
PRINT "5 traps"; ERR
PRINT "last"
SETERRLEVEL 4.9
X = ASC("")
PRINT "never"
