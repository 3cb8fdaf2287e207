# The emulated menu bar and a button under qvdos in a terminal: F10 and the arrow keys pick an
# item, the mouse (SGR reports) opens a menu, picks an item and clicks the button, and every
# drop-down gives the screen back when it closes.
BIN="$1"
RUN="$2"
. "$(dirname "$0")/tmux_lib.sh"

E=$(printf '\033')
click() { $TMUX_CMD send-keys -t t -l "${E}[<0;$1;$2M${E}[<0;$1;$2m"; }
# The rows the drop-downs cover, as the program left them.
restored() {
  expect_line "^MOUSEON-1 *$"
  expect_line "^LINE 1 \.{20} *$"
  expect_line "^LINE 3 \.{20} *$"
}

run_program menu
wait_for "MOUSEON-1" || finish
expect_line "^File Edit"
keys F10
wait_for "│Open│" || finish
expect_line "^│Save│"
expect_line "^└────┘"
keys Down Enter
wait_for "GOT S 0" || finish
restored
# Edit is at columns 6 to 9 of the bar; its drop-down lists Copy in row 2, Paste in row 3.
click 7 1
wait_for "│Paste│" || finish
click 8 3
wait_for "GOT P 1" || finish
restored
# Left from Edit goes to File; Escape closes without a pick.
keys F10 Right Left
wait_for "│Quit│" || finish
keys Escape
wait_for "LINE 1 ...................." || finish
restored
expect_line "^GOT P 1"
# The button: columns 40 to 48 of row 11 (row 10 below the bar).
expect_line "^ {39}\[ Press \]"
click 44 11
wait_for "GOT B 2" || finish
keys F10 Down Down Enter
wait_for "EXIT 0" || finish
expect_clean_terminal
finish
