# SHELL under qvdos in a terminal: the command runs on the terminal as the user's shell has
# it (no alternate screen, no mouse reporting); afterwards the program's screen is back.
BIN="$1"
RUN="$2"
. "$(dirname "$0")/tmux_lib.sh"

run_program shell
wait_for "FROM-THE-SHELL" || finish
expect_equal "$(state '#{alternate_on}')" 0 "the shell's command on the normal screen"
wait_for "AFTER" || finish
expect_equal "$(state '#{alternate_on}')" 1 "the program's screen back after SHELL"
expect_line "^BEFORE$"
keys x
wait_for "EXIT 0" || finish
expect_clean_terminal
finish
