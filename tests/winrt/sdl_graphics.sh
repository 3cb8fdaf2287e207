#!/bin/sh
# The graphics demo (examples/graphics.bas) in a real SDL window on an X display (Xvfb): it
# draws, cycles its palette and waits for a key, which xdotool presses. The picture it leaves
# (QV_SCREEN_DUMP) must equal, pixel for pixel, the picture of the same program run headless.
#   sdl_graphics.sh SOURCE_DIR BIN_DIR WORKDIR     (exit 77 when xvfb-run or xdotool is missing)
set -u
src=$1 bin=$2 work=$3
case $bin in /*) ;; *) bin=$(pwd)/$bin ;; esac
case $src in /*) ;; *) src=$(pwd)/$src ;; esac
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed"; exit 77; }
done
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 2
cp "$bin/qv152.stb" . && cp "$src/examples/graphics.bas" DEMO.BAS || exit 2
"$bin/qvr" DEMO.BAS >compile.txt 2>&1 || { cat compile.txt; exit 1; }

cat >session.sh <<'SESSION'
# Runs inside xvfb-run: starts the demo, waits for its window, presses a key (which waits in
# the keyboard queue while the palette cycles, for the INKEY$ at the end) and waits for the end.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
PATH="$BIN:$PATH" SDL_VIDEODRIVER=x11 QV_SCREEN_DUMP=$PWD/sdl.png \
  ./DEMO.EXE >out.txt 2>err.txt &
pid=$!
wid=""
for i in $(seq 300); do
  wid=$(xdotool search --name '^DEMO$' 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "no window appeared"; kill $pid; exit 1; }
xdotool windowfocus --sync "$wid"
sleep 1
xdotool key space
wait $pid
SESSION

BIN=$bin timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" sh session.sh >session.txt 2>&1
status=$?
fail=0
[ $status -eq 0 ] || { echo "--- the window run ended with $status"; cat session.txt err.txt; fail=1; }
QV_HEADLESS=1 QV_SCREEN_DUMP=$PWD/headless.png PATH="$bin:$PATH" \
  "$bin/qvrlib14" ./DEMO.EXE + >headless-out.txt 2>&1 </dev/null
if [ ! -f sdl.png ]; then
  echo "--- no picture from the window run"; fail=1
elif ! cmp -s headless.png sdl.png; then
  echo "--- the window's picture differs from the headless one (see $work)"; fail=1
fi
grep -q 'Press a key' headless-out.txt || { echo "--- headless output:"; cat headless-out.txt; fail=1; }
exit $fail
