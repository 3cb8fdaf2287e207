#!/bin/sh
# Graphics in a real SDL window on an X display (Xvfb), typed into with xdotool: the demo
# (examples/graphics.bas) draws, cycles its palette and waits for a key; a game loop moves a
# box with the arrow keys read by INKEY$. The picture each leaves (QV_SCREEN_DUMP) must equal,
# pixel for pixel, the picture of the same run played headless from an events script.
#   sdl_graphics.sh SOURCE_DIR BIN_DIR WORKDIR     (exit 77 when xvfb-run or xdotool is missing)
set -u
src=$1 bin=$2 work=$3
case $bin in /*) ;; *) bin=$(pwd)/$bin ;; esac
case $src in /*) ;; *) src=$(pwd)/$src ;; esac
X_WINDOW_LIB=$(cd "$(dirname "$0")/.." && pwd)/x_window.sh && export X_WINDOW_LIB && . "$X_WINDOW_LIB"
require_tools xvfb-run xdotool
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 2
cp "$bin/qv152.stb" . && cp "$src/examples/graphics.bas" DEMO.BAS || exit 2
cat >GAME.BAS <<'BAS'
SCREEN 12
X% = 320: Y% = 240
DO
  K$ = INKEY$
  IF K$ <> "" THEN
    LINE (X% - 5, Y% - 5)-(X% + 5, Y% + 5), 0, BF
    IF K$ = CHR$(0) + "K" THEN X% = X% - 10
    IF K$ = CHR$(0) + "M" THEN X% = X% + 10
    IF K$ = CHR$(0) + "H" THEN Y% = Y% - 10
    IF K$ = CHR$(0) + "P" THEN Y% = Y% + 10
    CIRCLE (X%, Y%), 20, 10
    LINE (X% - 5, Y% - 5)-(X% + 5, Y% + 5), 12, BF
  END IF
LOOP UNTIL K$ = CHR$(27)
BAS
for p in DEMO GAME; do
  "$bin/qvr" $p.BAS >compile-$p.txt 2>&1 || { cat compile-$p.txt; exit 1; }
done

cat >session.sh <<'SESSION'
. "$X_WINDOW_LIB"
# Runs inside xvfb-run: starts a program, waits for its window, types the keys given (the
# demo's key waits in the keyboard queue while the palette cycles) and waits for the end.
prog=$1; shift
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
PATH="$BIN:$PATH" SDL_VIDEODRIVER=x11 QV_SCREEN_DUMP=$PWD/sdl-$prog.png \
  ./$prog.EXE >out-$prog.txt 2>err-$prog.txt &
pid=$!
find_window "^$prog\$" || { echo "no window appeared"; kill $pid; exit 1; }
xdotool windowfocus --sync "$wid"
sleep 1
for key in "$@"; do
  xdotool key "$key"
  sleep 0.2
done
wait $pid
SESSION

fail=0
play() {  # PROGRAM KEYS...: the window run, then the headless one from the same keys
  prog=$1; shift
  BIN=$bin timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" sh session.sh $prog "$@" \
    >session-$prog.txt 2>&1
  status=$?
  [ $status -eq 0 ] || { echo "--- the window run of $prog ended with $status"; cat session-$prog.txt err-$prog.txt; fail=1; }
  for key in "$@"; do echo "key $key"; done >$prog.events
  QV_HEADLESS=1 QV_EVENTS=$PWD/$prog.events QV_SCREEN_DUMP=$PWD/headless-$prog.png PATH="$bin:$PATH" \
    "$bin/qvrlib14" ./$prog.EXE + >headless-$prog.txt 2>&1 </dev/null
  if [ ! -f sdl-$prog.png ]; then
    echo "--- no picture from the window run of $prog"; fail=1
  elif ! cmp -s headless-$prog.png sdl-$prog.png; then
    echo "--- the window's picture of $prog differs from the headless one (see $work)"; fail=1
  fi
}
play DEMO space
play GAME Left Left Up Up Up Right Escape
grep -q 'Press a key' headless-DEMO.txt || { echo "--- headless output:"; cat headless-DEMO.txt; fail=1; }
exit $fail
