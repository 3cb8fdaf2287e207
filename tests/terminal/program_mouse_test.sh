# MOUSEON, MOUSEX, MOUSEY and MOUSEB under qvdos in a terminal that reports the mouse; the
# text pointer inverts the colours of its cell; reporting ends with the program.
BIN="$1"
RUN="$2"
. "$(dirname "$0")/tmux_lib.sh"

run_program mouse
wait_for "MOUSEON-1" || finish
expect_equal "$(state '#{mouse_any_flag}#{mouse_sgr_flag}')" 11 "mouse reporting after MOUSEON"
E=$(printf '\033')
$TMUX_CMD send-keys -t t -l "${E}[<35;31;6M"    # moved to column 31, row 6
wait_for "AT 31  6 BUTTONS 0" || finish
$TMUX_CMD send-keys -t t -l "${E}[<0;31;6M"     # left button down
wait_for "AT 31  6 BUTTONS 1"
$TMUX_CMD send-keys -t t -l "${E}[<2;31;6M"     # and the right one
wait_for "AT 31  6 BUTTONS 3"
$TMUX_CMD send-keys -t t -l "${E}[<0;31;6m${E}[<2;31;6m"
wait_for "AT 31  6 BUTTONS 0"
# The pointer's cell (a blank in light grey on black) shows inverted: dark grey on light
# grey, blinking (the attribute byte 07h XOR FFh).
row6=$(screen_colours | sed -n 6p)
case "$row6" in
  *"${E}[5m${E}[90m${E}[47m"*) ;;
  *) echo "FAIL: no inverted pointer cell in row 6"; FAILURES=$((FAILURES + 1)) ;;
esac
keys q
wait_for "EXIT 0" || finish
expect_clean_terminal
finish
