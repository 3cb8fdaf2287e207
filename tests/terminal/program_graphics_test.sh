# A graphics mode under qvdos in a terminal without a display: the picture in half blocks
# of 24-bit colour, fitted to the pane (80 x 30 cells of 100 x 30 for 640 x 480, centred), a
# change redrawn, then SCREEN 0 brings the text screen back; a program that ends in a
# graphics mode leaves its last picture on the terminal.
BIN="$1"
RUN="$2"
. "$(dirname "$0")/tmux_lib.sh"

E=$(printf '\033')
# The background colour (48;2;R;G;B) of the first half block cell on pane line N (1-based).
cell_colour() {
  screen_colours | sed -n "$1p" | grep -o "${E}\[48;2;[0-9;]*m" | head -1
}
# The background colour that is set last on pane line N.
last_colour() {
  screen_colours | sed -n "$1p" | grep -o "${E}\[48;2;[0-9;]*m" | tail -1
}

compile graphics_boxes
start "env -u DISPLAY -u WAYLAND_DISPLAY '$BIN/qvdos' graphics_boxes.EXE"
i=0
while [ $i -lt 150 ] && ! screen | grep -q "▀"; do sleep 0.1; i=$((i + 1)); done
sleep 0.3
expect_line "^          ▀"            # the picture starts at column 11 of 100
red=$(cell_colour 1)
blue=$(last_colour 30)
[ -n "$red" ] && [ -n "$blue" ] && [ "$red" != "$blue" ] ||
  { echo "FAIL: the two boxes are not in two colours: '$red' '$blue'"; FAILURES=$((FAILURES + 1)); }
top_right=$(last_colour 1)
keys x
i=0
while [ $i -lt 50 ] && [ "$(last_colour 1)" = "$top_right" ]; do sleep 0.1; i=$((i + 1)); done
green=$(last_colour 1)
[ "$green" != "$top_right" ] && [ "$green" != "$red" ] ||
  { echo "FAIL: the third box did not appear: '$top_right' -> '$green'"; FAILURES=$((FAILURES + 1)); }
expect_equal "$(cell_colour 1)" "$red" "the first box after the change"
expect_equal "$(screen | grep -c .)" 30 "rows of the picture"
keys y
wait_for "BACK IN TEXT y" || finish
if screen | grep -q "▀"; then echo "FAIL: half blocks are left on the text screen"; FAILURES=$((FAILURES + 1)); fi
keys z
i=0
while [ $i -lt 150 ] && ! screen | grep -q "▀"; do sleep 0.1; i=$((i + 1)); done
keys q
wait_for "EXIT 0" || finish
# The last picture stays: yellow blocks above the shell's line.
expect_line "^▀"
expect_clean_terminal

# A click on the cell in column 51, row 16 of the picture (its cells 40 and 15 of 80 x 30)
# is at the middle of the pixels that cell shows: (81 * 640 / 160, 31 * 480 / 60).
compile graphics_mouse
start "env -u DISPLAY -u WAYLAND_DISPLAY '$BIN/qvdos' graphics_mouse.EXE"
i=0
while [ $i -lt 150 ] && [ "$(state '#{mouse_sgr_flag}')" != 1 ]; do sleep 0.1; i=$((i + 1)); done
sleep 0.2
$TMUX_CMD send-keys -t t -l "${E}[<0;51;16M"
wait_for "EXIT 0" || finish
expect_equal "$(head -1 "$RUN/MOUSE.TXT" | tr -d '\r')" "-1  324  248 " "MOUSEON, MOUSEX, MOUSEY"
# A message box drawn just after a key shows without a further key, and its closing gives
# back the picture cell for cell.
compile graphics_box
start "env -u DISPLAY -u WAYLAND_DISPLAY '$BIN/qvdos' graphics_box.EXE"
i=0
while [ $i -lt 150 ] && ! screen | grep -q "▀"; do sleep 0.1; i=$((i + 1)); done
sleep 0.3
seen() { screen_colours | python3 "$(dirname "$0")/seen_cells.py"; }
before=$(seen)
keys x
i=0
while [ $i -lt 30 ] && [ "$(seen)" = "$before" ]; do sleep 0.1; i=$((i + 1)); done
[ "$(seen)" != "$before" ] ||
  { echo "FAIL: the message box is not shown while it waits"; FAILURES=$((FAILURES + 1)); }
keys Enter
i=0
while [ $i -lt 30 ] && [ "$(seen)" != "$before" ]; do sleep 0.1; i=$((i + 1)); done
expect_equal "$(seen | md5sum)" "$(echo "$before" | md5sum)" "the picture after the box"
keys q
wait_for "EXIT 0" || finish
finish
