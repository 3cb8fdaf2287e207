#!/bin/sh
# Smoke test of the program window on a real X display (Xvfb): a compiled program is started
# with the SDL2 presenter, keys are typed into its window with xdotool, and the picture it
# leaves (QV_SCREEN_DUMP) must equal, pixel for pixel, the picture of the same session played
# headless from an events script. With QV_SCALE=2 the window is twice the size.
#   sdl_smoke.sh BIN_DIR WORKDIR          (exit 77 when xvfb-run or xdotool is missing)
set -u
bin=$1 work=$2
X_WINDOW_LIB=$(cd "$(dirname "$0")/.." && pwd)/x_window.sh && export X_WINDOW_LIB && . "$X_WINDOW_LIB"
enter_x_work xvfb-run xdotool
cat >SMOKE.BAS <<'BAS'
PRINT "Type into the window:"
INPUT a$
PRINT "got "; a$
BAS
"$bin/qvr" SMOKE.BAS >compile.txt 2>&1 || { cat compile.txt; exit 1; }

cat >session.sh <<'SESSION'
. "$X_WINDOW_LIB"
# Runs inside xvfb-run: starts the program, waits for its window, types, waits for the end.
scale=$1 picture=$2
# The X and D-Bus client libraries keep a few blocks to the end of the process; a sanitizer
# build would report them as leaks of ours (the headless runs still check for leaks).
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
PATH="$BIN:$PATH" SDL_VIDEODRIVER=x11 QV_SCALE=$scale QV_SCREEN_DUMP=$PWD/$picture \
  ./SMOKE.EXE >"out-$scale.txt" 2>"err-$scale.txt" &
pid=$!
find_window '^SMOKE$' || { echo "no window appeared"; kill $pid; exit 1; }
xdotool getwindowgeometry "$wid" >"geometry-$scale.txt"
xdotool windowfocus --sync "$wid"
sleep 1
xdotool type --delay 30 "hello"
xdotool key Return
wait $pid
SESSION

fail=0
for scale in 1 2; do
  BIN=$bin timeout 60 xvfb-run -a -s "-screen 0 1600x1200x24" sh session.sh $scale "sdl-$scale.png" \
    >"session-$scale.txt" 2>&1
  status=$?
  [ $status -eq 0 ] || { echo "--- run with QV_SCALE=$scale ended with $status"; cat "session-$scale.txt" "err-$scale.txt"; fail=1; }
done
grep -q 'Geometry: 648x428' geometry-1.txt || { echo "--- window at scale 1:"; cat geometry-1.txt; fail=1; }
grep -q 'Geometry: 1296x856' geometry-2.txt || { echo "--- window at scale 2:"; cat geometry-2.txt; fail=1; }

printf 'text hello\nkey Enter\n' >session.events
QV_HEADLESS=1 QV_EVENTS=$PWD/session.events QV_SCREEN_DUMP=$PWD/headless.png PATH="$bin:$PATH" \
  "$bin/qvrlib14" ./SMOKE.EXE + >headless-out.txt 2>&1 </dev/null
for scale in 1 2; do
  if [ ! -f "sdl-$scale.png" ]; then
    echo "--- no picture from the SDL run at scale $scale"; fail=1
  elif ! cmp -s headless.png "sdl-$scale.png"; then
    echo "--- the SDL window's picture at scale $scale differs from the headless one (see $work)"; fail=1
  fi
done
grep -q 'got hello' headless-out.txt || { echo "--- headless output:"; cat headless-out.txt; fail=1; }
exit $fail
