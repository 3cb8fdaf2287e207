# The presenter alone in a real terminal: colours and pictures of the screen, the cursor,
# keys as BIOS words, mouse reports, and a clean terminal after the end.
BIN="$1"
RUN="$2"
. "$(dirname "$0")/tmux_lib.sh"

start "'$BIN/terminal_probe' keys"
wait_for "PROBE READY" || finish

# The screen: CP437 pictures as Unicode, in the attribute's colours.
expect_line "^ +RED +╔═╗░█"
expect_colour "$(printf '\033[93m\033[44mPROBE READY')"   # yellow (bright brown) on blue
expect_colour "$(printf '\033[33m\033[40m')DIM"           # brown on black
expect_colour "$(printf '\033[91m')RED"                     # bright red (16 colours)
expect_colour "$(printf '\033[5m\033[92mBLINK')"           # blinking bright green
expect_equal "$(state '#{alternate_on}')" 1 "alternate screen while running"
screen | grep -q "a line on stderr" && { echo "FAIL: stderr tore the screen"; FAILURES=$((FAILURES + 1)); }
expect_equal "$(state '#{cursor_x},#{cursor_y}')" "5,1" "hardware cursor position"

# Keys, each shown as its BIOS word.
send_and_expect() {
  keys "$1"
  wait_for "KEY $2" || true
}
send_and_expect a 1E61
send_and_expect F1 3B00
send_and_expect S-F1 5400
send_and_expect C-F1 5E00
send_and_expect M-F1 6800
send_and_expect F12 8600
send_and_expect Up 4800
send_and_expect Left 4B00
send_and_expect Home 4700
send_and_expect End 4F00
send_and_expect PPage 4900
send_and_expect NPage 5100
send_and_expect IC 5200
send_and_expect DC 5300
send_and_expect M-x 2D00
send_and_expect C-a 1E01
send_and_expect BSpace 0E08
send_and_expect Tab 0F09
send_and_expect BTab 0F00
send_and_expect Enter 1C0D
send_and_expect Escape 011B
send_and_expect C-Up 8D00

# The mouse: reporting is on, a click is a position in 8-pixel units and the left button.
expect_equal "$(state '#{mouse_any_flag}#{mouse_sgr_flag}')" 11 "mouse reporting while running"
printf '\033[<0;11;4M' > "$RUN/press"
$TMUX_CMD send-keys -t t -l "$(cat "$RUN/press")"
wait_for "MOUSE 80 24 1" || true
$TMUX_CMD send-keys -t t -l "$(printf '\033[<0;11;4m')"
wait_for "MOUSE 80 24 0" || true

keys q
wait_for "EXIT 0" || finish
# The last screen stays readable on the terminal's own screen.
expect_line "^PROBE READY$"
expect_line "^probe: a line on stderr$"
expect_clean_terminal

# A terminal of eight colours shows the bright foregrounds as bold.
PANE_TERM=screen start "'$BIN/terminal_probe' keys"
wait_for "PROBE READY" || finish
expect_colour "$(printf '\033[1m\033[33m\033[44mPROBE READY')"
expect_colour "$(printf '\033[1m\033[31mRED')"
expect_colour "$(printf '\033[33m')DIM"
keys q
wait_for "EXIT 0" && expect_clean_terminal
finish
