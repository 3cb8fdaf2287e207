# INPUT in a terminal: Backspace, Left, Delete and Right edit the line as on the PC.
BIN="$1"
RUN="$2"
. "$(dirname "$0")/tmux_lib.sh"

run_program input_edit
wait_for "first?" || finish
keys a b c x BSpace d Enter
wait_for "[abcd]"
# "hello", two Left, Delete takes the second l; Right steps over "o"; Right at the end
# types a space; then "!".
keys h e l l o Left Left DC
sleep 0.3
expect_line "^second\? helo$"
keys Right Right '!' Enter
wait_for "[helo !]"
wait_for "EXIT 0" || finish
expect_clean_terminal
finish
