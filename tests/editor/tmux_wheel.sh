#!/bin/sh
# The mouse wheel in the editor in a real terminal (tmux): two notches towards the user move
# the text six lines up, one notch back three lines down.
#   tmux_wheel.sh BIN_DIR WORKDIR          (exit 77 when tmux is missing)
BIN=$1 RUN=$2
case $BIN in /*) ;; *) BIN=$(pwd)/$BIN ;; esac
rm -rf "$RUN"
. "$(cd "$(dirname "$0")" && pwd)/../terminal/tmux_lib.sh"
runtime=$(mktemp -d /tmp/qvre-XXXXXX) || exit 2
trap 'rm -rf "$runtime"; cleanup' EXIT
i=1
while [ $i -le 60 ]; do printf 'REM LINE %02d\r\n' $i; i=$((i + 1)); done >"$RUN/long.bas"

# The first text line the pane shows.
top_line() { screen | grep -o 'REM LINE [0-9]*' | head -1; }
wheel() {  # wheel CODE: one notch (64 away from the user, 65 towards) over the text
  $TMUX_CMD send-keys -t t -l "$(printf '\033[<%d;20;8M' "$1")"
}
wait_top() {
  i=0
  while [ $i -lt 50 ] && [ "$(top_line)" != "$1" ]; do sleep 0.1; i=$((i + 1)); done
  [ "$(top_line)" = "$1" ] || { echo "FAIL: the first line shown is '$(top_line)', not '$1'"; FAILURES=$((FAILURES + 1)); }
}

start env XDG_RUNTIME_DIR="$runtime" "$BIN/qvre" --terminal long.bas
wait_for "version 1.52" || exit 1
keys Enter
wait_for "F10 Menu" || exit 1
wait_top "REM LINE 01"
i=0
while [ $i -lt 50 ] && [ "$(state '#{mouse_sgr_flag}')" != 1 ]; do sleep 0.1; i=$((i + 1)); done
wheel 65
wheel 65
wait_top "REM LINE 07"
wheel 64
wait_top "REM LINE 04"
keys M-f
wait_for "Exit" || exit 1
keys e
wait_for "EXIT 0" || exit 1
exit $FAILURES
