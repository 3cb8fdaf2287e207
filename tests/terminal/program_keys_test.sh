# INKEY$ with function keys, cursor keys and Alt in a terminal: CHR$(0) + the PC's scan
# code, and typed characters with their codes.
BIN="$1"
RUN="$2"
. "$(dirname "$0")/tmux_lib.sh"

run_program inkey_keys
wait_for "READY" || finish
n=0
press() {
  keys "$1"
  n=$((n + 1))
  # Each answer on its own line; the line count tells this press's answer from an earlier one.
  i=0
  while [ $i -lt 100 ]; do
    if [ "$(screen | grep -c -E '^(EXT|CHR) ')" -ge "$n" ]; then break; fi
    sleep 0.1
    i=$((i + 1))
  done
  got=$(screen | grep -E '^(EXT|CHR) ' | sed -n "${n}p" | sed 's/ *$//')
  expect_equal "$got" "$2" "key $1"
}
press F1 "EXT 59"
press S-F1 "EXT 84"
press C-F1 "EXT 94"
press M-F1 "EXT 104"
press F10 "EXT 68"
press F12 "EXT 134"
press Up "EXT 72"
press Down "EXT 80"
press Left "EXT 75"
press Right "EXT 77"
press Home "EXT 71"
press End "EXT 79"
press PPage "EXT 73"
press NPage "EXT 81"
press IC "EXT 82"
press DC "EXT 83"
press C-Left "EXT 115"
press M-x "EXT 45"
press a "CHR 97"
press Enter "CHR 13"
press Escape "CHR 27"
press BSpace "CHR 8"
press C-a "CHR 1"
keys q
wait_for "EXIT 0" || finish
expect_clean_terminal
finish
