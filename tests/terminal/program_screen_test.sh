# A program under qvdos in the terminal: text in colours at LOCATEd places, the PC's
# pictures, the cursor hidden and shown as LOCATE asks; a clean terminal after the end.
BIN="$1"
RUN="$2"
. "$(dirname "$0")/tmux_lib.sh"

run_program colours
wait_for "HIDDEN" || finish
E=$(printf '\033')
expect_line "^         YELLOW ON BLUE$"
expect_line "^                   BRIGHT RED$"
expect_line "^╔═╗░█♥é$"
expect_colour "${E}[93m${E}[44mYELLOW ON BLUE"
expect_colour "${E}[91mBRIGHT RED"   # on the black the spaces before it already have
expect_colour "${E}[5m${E}[31m${E}[44mBLINKING RED ON BLUE"
expect_colour "${E}[91m${E}[44mBRIGHT RED ON BLUE"
expect_equal "$(state '#{cursor_flag}')" 0 "LOCATE with cursor 0 hides it"
keys x
wait_for "SHOWN" || finish
expect_equal "$(state '#{cursor_flag}')" 1 "LOCATE with cursor 1 shows it"
expect_equal "$(state '#{cursor_x},#{cursor_y}')" "34,13" "the cursor after the text"
keys x
wait_for "EXIT 0" || finish
expect_line "^         YELLOW ON BLUE$"   # the last screen stays on the terminal
expect_clean_terminal
finish
