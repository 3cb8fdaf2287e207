#!/bin/sh
# The editor in a real window on an X display (Xvfb), typed into with xdotool: a program with
# an error is typed and compiled from the Make menu, the error is clicked in the error window,
# the fix is typed, File > Save writes it and File > Exit ends the editor.
#   xvfb_edit.sh BIN_DIR WORKDIR          (exit 77 when xvfb-run or xdotool is missing)
set -u
bin=$1 work=$2
case $bin in /*) ;; *) bin=$(pwd)/$bin ;; esac
X_WINDOW_LIB=$(cd "$(dirname "$0")/.." && pwd)/x_window.sh && export X_WINDOW_LIB && . "$X_WINDOW_LIB"
require_tools xvfb-run xdotool
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 2
# The broadcast's sockets in a short path (a socket's name has room for about 100 bytes).
runtime=$(mktemp -d /tmp/qvre-XXXXXX) || exit 2
trap 'rm -rf "$runtime"' EXIT
cp "$bin/qv152.stb" . || exit 2

cat >session.sh <<'SESSION'
. "$X_WINDOW_LIB"
# Runs inside xvfb-run: starts the editor, waits for its window, types, waits for the end.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" XDG_RUNTIME_DIR=$RUNTIME \
PATH="$BIN:$PATH" SDL_VIDEODRIVER=x11 "$BIN/qvre" prog.bas >out.txt 2>err.txt &
pid=$!
step() { sleep 0.4; }
# Without a window manager the focus does not come back to the editor's window when a box's
# window goes away, so the script gives it back.
refocus() { xdotool windowfocus --sync "$wid"; step; }
# Waits until [1] windows are shown (the screen's own, the editor's, and boxes and menus).
windows() {
  for i in $(seq 200); do
    [ "$(xdotool search --onlyvisible --name '.*' 2>/dev/null | wc -l)" -eq "$1" ] && return 0
    sleep 0.1
  done
  echo "never $1 windows"
}
find_window '^prog.bas$' || { echo "no window appeared"; kill $pid; exit 1; }
windows 3                                     # the About box over the editor
xdotool windowfocus --sync "$wid"
sleep 1
xdotool key Return; windows 2; refocus        # the About box
xdotool type --delay 30 'PRINT "HI"'; xdotool key Return
xdotool type --delay 30 'PRINT LEFT$("AB", 1'; step
xdotool key alt+m; windows 3; xdotool key c; windows 2; refocus  # Make > Compile
windows 3                                     # the warnings box after the compile
xdotool key Return; windows 2; refocus
xdotool mousemove --window "$wid" 40 290 click 1; refocus
xdotool key End; xdotool type ')'; step
xdotool key alt+f; windows 3; xdotool key s; windows 2; refocus  # File > Save
xdotool key alt+f; windows 3; xdotool key e   # File > Exit
wait $pid
SESSION

RUNTIME=$runtime BIN=$bin timeout 90 xvfb-run -a -s "-screen 0 1024x768x24" sh session.sh >session.txt 2>&1
status=$?
fail=0
[ $status -eq 0 ] || { echo "--- the session ended with $status"; cat session.txt err.txt; fail=1; }
printf 'PRINT "HI"\r\nPRINT LEFT$("AB", 1)\r\n' | cmp -s - prog.bas ||
  { echo "--- prog.bas after the session:"; od -c prog.bas; fail=1; }
grep -q 'Mismatched parenthesis' prog.err 2>/dev/null || { echo "--- no error in prog.err"; fail=1; }
exit $fail
