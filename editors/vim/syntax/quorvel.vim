" Vim syntax file
" Language:    Quorvel Basic (the dialect qvr compiles)
" Install:     copy syntax/ and ftdetect/ into ~/.vim (or a package's start directory);
"              with  :set makeprg=qvr\ --format=gnu\ %  the quickfix list reads qvr's messages.

if exists("b:current_syntax")
  finish
endif

syntax case ignore

" Statements and the words inside them.
syntax keyword quorvelStatement PRINT LPRINT WRITE INPUT LINE READ DATA RESTORE DIM COMMON
syntax keyword quorvelStatement LET LSET OPEN CLOSE GET PUT FIELD LOCK UNLOCK KILL MKDIR RMDIR
syntax keyword quorvelStatement CHDIR CHDRIVE SHELL CHAIN LOCATE CLS BEEP COLOR SCROLLAREA
syntax keyword quorvelStatement SETERRLEVEL RANDOMIZE SCREEN PALETTE CIRCLE PSET PRESET PAINT
syntax keyword quorvelStatement POSITION CREATEWINDOW DESTROYWINDOW SELECTWINDOW MAINMENU
syntax keyword quorvelStatement ADDSUBMENU MENUITEMGRAY MENUITEMON CBUTTON DBUTTON RADIOON RADIOOFF
syntax keyword quorvelStatement CHECKON CHECKOFF DIALOG MESSAGEBOX OPENFILEREAD OPENFILESAVE
syntax keyword quorvelStatement LOADBITMAP CREATEBITMAP COPYBITS STRETCHBITS SELECTBITMAP
syntax keyword quorvelStatement SELECTPRINT SELECTDISPLAY STOREBITMAP PRINTCONTROL CREATEFONT
syntax keyword quorvelStatement SELECTFONT SOUND PLAYSOUND SETCOM
syntax keyword quorvelClause USING AS FOR TO STEP ACCESS SHARED APPEND BINARY RANDOM OUTPUT LEN

" Control flow.
syntax keyword quorvelConditional IF THEN ELSE ELSEIF
syntax keyword quorvelRepeat DO LOOP WHILE UNTIL NEXT
syntax keyword quorvelControl GOTO GOSUB RETURN STOP EXIT CALL ON
syntax keyword quorvelProcedure SUB FUNCTION DECLARE
syntax match quorvelControl "\<END\s\+\(IF\|SUB\|FUNCTION\)\>"

" Operators written as words. NOT and XOR are not part of the dialect.
syntax keyword quorvelOperator AND OR MOD

" Built-in functions (the names with $ are matched with it).
syntax keyword quorvelFunction ABS ASC ATN COS SIN TAN SQR INT FIX LEN VAL CSRLIN POS RND IRND
syntax keyword quorvelFunction EOF LOC FREEMEM TIMER OSTYPE INSTR COMSTATI MOUSEON MOUSEX MOUSEY
syntax keyword quorvelFunction MOUSEB POINT FONT SYSTEM DLEN BITMAPH BITMAPC DEVICE SNDDEV PRTJOB
syntax keyword quorvelFunction TAB
syntax match quorvelFunction "\<\(INKEY\|CHR\|RIGHT\|LEFT\|MID\|STR\|STRING\|SPACE\|TIME\|DATE\|DIR\|UCASE\|INPUT\|FONT\|COMMAND\|DIALOG\|CURDIR\)\$"

" The error variable every program has.
syntax keyword quorvelSpecial ERR

" Numbers: decimal with an optional exponent, and &H hexadecimal.
syntax match quorvelNumber "\<\d\+\(\.\d*\)\=\([eE][-+]\=\d\+\)\=\>"
syntax match quorvelNumber "\.\d\+\([eE][-+]\=\d\+\)\=\>"
syntax match quorvelNumber "&[hH]\x\+\>"

" A string literal runs to the next double quote or the end of the line.
syntax region quorvelString start=+"+ end=+"\|$+ oneline

" Labels: a word alone before ":" at the start of a line, or a line number.
syntax match quorvelLabel "^\s*\d\+\s"
syntax match quorvelLabel "^\s*\a\w*:\($\|\s\)"me=e-1

" Comments and the metacommands inside them.
syntax match quorvelMeta "\$\(INCLUDE\|ICON\)\s*:.*" contained
syntax match quorvelMeta "\<WINDOWS\s\+\(SIZE\|NAME\).*" contained
syntax match quorvelComment "\<REM\>\(\s.*\)\=$" contains=quorvelMeta,quorvelTodo
syntax match quorvelComment "'.*$" contains=quorvelMeta,quorvelTodo
syntax keyword quorvelTodo TODO FIXME XXX contained

highlight default link quorvelStatement Statement
highlight default link quorvelClause Keyword
highlight default link quorvelConditional Conditional
highlight default link quorvelRepeat Repeat
highlight default link quorvelControl Statement
highlight default link quorvelProcedure Structure
highlight default link quorvelOperator Operator
highlight default link quorvelFunction Function
highlight default link quorvelSpecial Special
highlight default link quorvelNumber Number
highlight default link quorvelString String
highlight default link quorvelLabel Label
highlight default link quorvelComment Comment
highlight default link quorvelMeta PreProc
highlight default link quorvelTodo Todo

let b:current_syntax = "quorvel"
