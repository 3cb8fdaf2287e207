# Ways out of a program under qvdos in a terminal: Ctrl-C ends a loop that neither prints
# nor reads keys; a runtime error shows its message and the wait prompt, which Enter ends.
BIN="$1"
RUN="$2"
. "$(dirname "$0")/tmux_lib.sh"

run_program break_loop
wait_for "LOOPING" || finish
keys C-c
wait_for "EXIT 130" && expect_line "^LOOPING$" && expect_clean_terminal

# Ctrl-C while INPUT waits for keys.
run_program input_edit
wait_for "first?" || finish
keys a b C-c
wait_for "EXIT 130" && expect_clean_terminal

# Ctrl-C while SOUND waits for a long tone: no waiting for the tone's end.
run_program long_tone
wait_for "TONE" || finish
keys C-c
wait_for "EXIT 130" && expect_clean_terminal
screen | grep -q "NEVER" && { echo "FAIL: the program went on after Ctrl-C"; FAILURES=$((FAILURES + 1)); }

run_program runtime_error
wait_for "Waiting for input..." || finish
expect_line "^ runtime error 1000 at [0-9]+ ?$"
expect_colour "$(printf '\033[93m\033[44m')opening"
keys x
sleep 0.3
screen | grep -q "EXIT" && { echo "FAIL: the wait prompt ended before Enter"; FAILURES=$((FAILURES + 1)); }
keys Enter
wait_for "EXIT 232" || finish
expect_line "^ Waiting for input\.\.\."   # the last screen stays on the terminal
expect_clean_terminal
finish
