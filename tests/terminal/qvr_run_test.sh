# qvr in a terminal: the message list numbers its source lines; qvr --run starts the program
# in this terminal (keys reach it, Ctrl-C ends it), answers with its status, and a runtime
# error is followed, below the restored terminal, by its meaning and source line.
BIN="$1"
RUN="$2"
. "$(dirname "$0")/tmux_lib.sh"

cp "$TESTS/key_count.bas" "$RUN/"
printf 'PRINT 1\nXYZ\nDO\n' > "$RUN/bad.bas"

start "'$BIN/qvr' bad.bas"
wait_for "EXIT 1" || finish
expect_line "^2: XYZ$"
expect_line "^3: DO$"

start "PATH='$BIN':\$PATH qvr --listing --run --dos key_count.bas"
wait_for "KEYS, q ENDS" || finish
keys a b q
wait_for "Waiting for input..." || finish
expect_line "^COUNT 3 ?$"
keys Enter
wait_for "EXIT 236" || finish
expect_line "^key_count.bas:8: runtime error 1004: ASC of an empty string \[A = ASC\(\"\"\)\]$"
expect_clean_terminal

start "PATH='$BIN':\$PATH qvr --run --dos key_count.bas"
wait_for "KEYS, q ENDS" || finish
keys C-c
wait_for "EXIT 130" && expect_clean_terminal
finish
