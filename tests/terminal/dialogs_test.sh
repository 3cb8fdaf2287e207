# Message boxes and file dialogs of qvdos in a terminal: answered with Tab, Space and typed
# names, and with clicks on a list line, on the OK button, a double click on a file and a
# click on a message box's button; after each the screen beneath is back.
BIN="$1"
RUN="$2"
. "$(dirname "$0")/tmux_lib.sh"

E=$(printf '\033')
# click COLUMN ROW: a press and a release of the left button at the 0-based cell.
click() {
  $TMUX_CMD send-keys -t t -l "${E}[<0;$(($1 + 1));$(($2 + 1))M${E}[<0;$(($1 + 1));$(($2 + 1))m"
}
# No box line may be left on the screen once the dialogs are closed.
expect_no_box() {
  if screen | grep -qE '[┌│└]'; then
    echo "FAIL: $1: a dialog's frame is still on the screen"
    screen
    FAILURES=$((FAILURES + 1))
  fi
}

compile dialogs
rm -rf "$RUN/DATA"
start "env QV_DRIVE_C=. '$BIN/qvdos' dialogs.EXE"
wait_for "Question" || finish
expect_line "│ +┌──────┐ +┌──────┐ +│"
keys Tab Space
wait_for "ANSWER 01" || finish
expect_line "^BEFORE THE BOXES"
expect_no_box "after the message box"
keys n

wait_for "Keys" || finish
expect_line "│A.TXT +│"
keys -l "b.txt"
keys Enter
wait_for "TYPED B.TXT 1" || finish
expect_no_box "after the typed name"
keys n

# The file list's lines start in row 9 at column 5; OK is at column 36 to 43, rows 3 to 5.
wait_for "Click" || finish
click 6 10
wait_for "│B.TXT$(printf '%23s')│" || finish  # in the name field
click 38 4
wait_for "CLICKED B.TXT 1" || finish
expect_no_box "after the OK button"
keys n

wait_for "Double" || finish
click 6 9
click 6 9
wait_for "DOUBLE A.TXT 1" || finish
expect_no_box "after the double click"
keys n

# The Ok and Cancel box: Cancel at columns 35 to 44 of rows 15 to 17.
wait_for "Mouse" || finish
click 38 16
wait_for "BOX 01" || finish
expect_no_box "after the click on Cancel"
keys n
wait_for "EXIT 0" || finish
expect_clean_terminal
finish
