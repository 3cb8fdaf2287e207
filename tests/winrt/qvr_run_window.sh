#!/bin/sh
# qvr --run --win on a real X display (Xvfb): the program window opens in the foreground, keys
# typed into it reach the program's INKEY$ loop, the runtime error's message box is answered
# with Enter, and qvr answers with the program's status; the line naming the source follows
# on stderr.
#   qvr_run_window.sh BIN_DIR WORKDIR          (exit 77 when xvfb-run or xdotool is missing)
set -u
bin=$1 work=$2
case $bin in /*) ;; *) bin=$(pwd)/$bin ;; esac
X_WINDOW_LIB=$(cd "$(dirname "$0")/.." && pwd)/x_window.sh && export X_WINDOW_LIB && . "$X_WINDOW_LIB"
require_tools xvfb-run xdotool
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 2
cat >KEYS.BAS <<'BAS'
PRINT "Press keys, q ends"
DO
  K$ = INKEY$
  IF K$ <> "" THEN N = N + 1
LOOP UNTIL K$ = "q"
OPEN "COUNT.TXT" FOR OUTPUT AS #1
PRINT #1, N
CLOSE #1
A = ASC("")
BAS

cat >session.sh <<'SESSION'
. "$X_WINDOW_LIB"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 \
  "$BIN/qvr" --listing --run --win KEYS.BAS >out.txt 2>err.txt &
pid=$!
wait_window() {
  find_window "$1" || { echo "no window $1 appeared"; kill $pid; exit 1; }
}
wait_window '^KEYS$'
xdotool windowfocus --sync "$wid"
sleep 1
xdotool type --delay 100 "xyq"
wait_window '^Runtime Error$'
xdotool windowfocus --sync "$wid"
sleep 0.5
xdotool key Return
wait $pid
echo "status $?"
SESSION

BIN=$bin timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" sh session.sh >session.txt 2>&1
fail=0
grep -qx 'status 236' session.txt || { echo "--- qvr --run --win:"; cat session.txt err.txt; fail=1; }
[ "$(tr -dc '0-9' <COUNT.TXT 2>/dev/null)" = 3 ] || { echo "--- the program counted: $(cat COUNT.TXT 2>/dev/null)"; fail=1; }
grep -qF 'KEYS.BAS:9: runtime error 1004: ASC of an empty string [A = ASC("")]' err.txt ||
  { echo "--- stderr:"; cat err.txt; fail=1; }
exit $fail
