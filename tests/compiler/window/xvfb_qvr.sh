#!/bin/sh
# The compiler started alone in a real window on an X display (Xvfb): the selections dialog
# opens, a file name is typed with xdotool and Enter compiles it; the RUN button is clicked with
# the mouse, and the program it starts leaves its file behind.
#   xvfb_qvr.sh BIN_DIR WORKDIR          (exit 77 when xvfb-run or xdotool is missing)
set -u
bin=$1 work=$2
case $bin in /*) ;; *) bin=$(pwd)/$bin ;; esac
X_WINDOW_LIB=$(cd "$(dirname "$0")/../.." && pwd)/x_window.sh && export X_WINDOW_LIB && . "$X_WINDOW_LIB"
require_tools xvfb-run xdotool
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 2
printf 'OPEN "RAN.TXT" FOR OUTPUT AS #1\r\nPRINT #1, "ran"; 6 * 7\r\nCLOSE #1\r\n' >PROG.BAS

cat >session.sh <<'SESSION'
. "$X_WINDOW_LIB"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" PATH="$BIN:$PATH" \
SDL_VIDEODRIVER=x11 "$BIN/qvr" >out.txt 2>err.txt &
pid=$!
find_window '^Quorvel Compiler Selections$' $pid || { echo "no dialog appeared"; kill $pid; exit 1; }
xdotool windowfocus --sync "$wid"
sleep 0.5
xdotool type --delay 40 'prog'
xdotool key Return
for i in $(seq 100); do [ -f PROG.EXE ] && break; sleep 0.1; done
[ -f PROG.EXE ] || { echo "no PROG.EXE after the dialog"; kill $pid; exit 1; }
find_window '^\.\.\.Quorvel\.\.\.  version 1\.52$' $pid || { echo "no compile window"; kill $pid; exit 1; }
sleep 0.5
# RUN: at one character width and one line height into the client area, below the caption.
xdotool mousemove --window "$wid" 30 60 click 1
wait $pid
echo "qvr ended with $?"
for i in $(seq 100); do [ -s RAN.TXT ] && break; sleep 0.1; done
SESSION

BIN=$bin timeout 90 xvfb-run -a -s "-screen 0 1024x768x24" sh session.sh >session.txt 2>&1
status=$?
fail=0
[ $status -eq 0 ] || { echo "--- the session ended with $status"; cat session.txt err.txt; fail=1; }
grep -q "qvr ended with 0" session.txt || { echo "--- qvr did not end well"; cat session.txt err.txt; fail=1; }
[ -x PROG.EXE ] || { echo "--- PROG.EXE was not made"; fail=1; }
grep -q '^ran 42 ' RAN.TXT 2>/dev/null || { echo "--- RAN.TXT after the session:"; od -c RAN.TXT 2>&1; fail=1; }
grep -q "File created: PROG.EXE" out.txt && { echo "--- the window wrote its text to stdout"; fail=1; }
exit $fail
