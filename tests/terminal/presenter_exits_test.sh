# Every way out of a program that owns the terminal gives the terminal back clean: Ctrl-C
# noticed by the program, Ctrl-C at a program that never looks (three presses end it),
# SIGTERM, SIGHUP of a program that does not end, an escaping exception; and a terminal too
# small for the screen says so and waits.
BIN="$1"
RUN="$2"
. "$(dirname "$0")/tmux_lib.sh"

fresh() { start "$@"; }
pid_of_probe() { pgrep -P "$(state "#{pane_pid}")"; }

# Ctrl-C sets the break flag, the program sees it and ends through its own tear-down.
fresh "'$BIN/terminal_probe' busy"
wait_for "PROBE READY"
keys C-c
wait_for "EXIT 3" && expect_line "^BREAK SEEN$" && expect_clean_terminal

# A program that never looks at the flag: the third Ctrl-C ends it (status 128 + SIGINT).
fresh "'$BIN/terminal_probe' stuck"
wait_for "PROBE READY"
keys C-c
sleep 0.3
screen | grep -q "EXIT" && { echo "FAIL: one Ctrl-C ended a program that did not ask"; FAILURES=$((FAILURES + 1)); }
keys C-c     # one at a time, as a user presses them: signals sent at once merge
sleep 0.3
keys C-c
wait_for "EXIT 130" && expect_clean_terminal

# SIGTERM to a program waiting for keys: it ends as on Ctrl-C, through its tear-down.
fresh "'$BIN/terminal_probe' keys"
wait_for "PROBE READY"
kill -TERM "$(pid_of_probe)"
wait_for "EXIT 3" && expect_clean_terminal

# SIGHUP to a program that never comes to a break poll: forced end after two seconds.
fresh "'$BIN/terminal_probe' stuck"
wait_for "PROBE READY"
kill -HUP "$(pid_of_probe)"
wait_for "EXIT 129" && expect_clean_terminal

# An exception nobody catches: the terminal first, then the usual abort (status 134).
fresh "'$BIN/terminal_probe' throw"
wait_for "PROBE READY"
keys z
wait_for "EXIT 134" && expect_line "probe: thrown on purpose" && expect_clean_terminal

# Too small: a message instead of the screen, until the terminal grows.
PANE_COLUMNS=60 PANE_ROWS=20 start "'$BIN/terminal_probe' keys"
wait_for "this one has 60 x 20."
expect_line "^This program needs a terminal of 80 x 25 characters;"
screen | grep -q "PROBE READY" && { echo "FAIL: the screen was drawn into a small terminal"; FAILURES=$((FAILURES + 1)); }
$TMUX_CMD resize-window -t t -x 100 -y 30
wait_for "PROBE READY"
keys F2
wait_for "KEY 3C00"
keys q
wait_for "EXIT 0" && expect_clean_terminal
finish
