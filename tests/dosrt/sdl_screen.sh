#!/bin/sh
# The DOS screen in a real SDL window (QV_DOS_WINDOW=1) on an X display of its own (Xvfb),
# typed into with xdotool: an INKEY$ loop in text mode reports the keys it gets, a game loop
# in SCREEN 12 moves a box with the arrow keys. For each, a screenshot of the window before
# the last key must equal the picture the run leaves (QV_SCREEN_DUMP), and that picture must
# equal the one of a headless run given the same keys on stdin. The window takes each mode's
# size, enlarged by QV_SCALE.
#   sdl_screen.sh BIN_DIR WORKDIR     (exit 77 when xvfb-run, xdotool or netpbm is missing)
set -u
bin=$1 work=$2
X_WINDOW_LIB=$(cd "$(dirname "$0")/.." && pwd)/x_window.sh && export X_WINDOW_LIB && . "$X_WINDOW_LIB"
enter_x_work xvfb-run xdotool xwininfo xwd xwdtopnm pamcut pamdepth pngtopnm
cat >KEYS.BAS <<'BAS'
LOCATE 1, 1, 0
COLOR 14, 1: PRINT "TYPE KEYS": COLOR 7, 0
DO
  K$ = INKEY$
  IF LEN(K$) = 2 THEN PRINT "EXTENDED"; ASC(RIGHT$(K$, 1))
  IF LEN(K$) = 1 AND K$ <> "q" THEN PRINT "KEY"; ASC(K$)
LOOP UNTIL K$ = "q"
BAS
cat >GAME.BAS <<'BAS'
SCREEN 12
X% = 320: Y% = 240
LINE (X% - 5, Y% - 5)-(X% + 5, Y% + 5), 12, BF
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
cat >MOUSE.BAS <<'BAS'
SCREEN 12
M = MOUSEON
DO
LOOP UNTIL MOUSEB = 1
OPEN "MOUSE.TXT" FOR OUTPUT AS #1
PRINT #1, M; MOUSEX; MOUSEY
CLOSE #1
BAS
for p in KEYS GAME MOUSE; do
  "$bin/qvr" $p.BAS >compile-$p.txt 2>&1 || { cat compile-$p.txt; exit 1; }
done

# A display that does not answer is no display: the run goes on in stream mode, saying why,
# instead of waiting in a window nobody sees.
printf 'aq' | DISPLAY=:987 WAYLAND_DISPLAY= QV_DOS_WINDOW=1 timeout 20 "$bin/qvdos" KEYS.EXE \
  >dead-display.txt 2>dead-display-err.txt
status=$?
if [ $status -ne 0 ] || ! grep -q "KEY 97" dead-display.txt ||
   ! grep -q "cannot be shown in a window" dead-display-err.txt; then
  echo "--- with a display that does not answer (status $status):"; cat dead-display.txt dead-display-err.txt
  exit 1
fi

cat >session.sh <<'SESSION'
. "$X_WINDOW_LIB"
# Runs inside xvfb-run: starts a program in its window, types the keys given, takes a
# screenshot and the window's size, types the last key and waits for the end.
prog=$1 scale=$2; shift 2
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 \
QV_DOS_WINDOW=1 QV_SCALE=$scale QV_SCREEN_DUMP=$PWD/window-$prog.png \
  "$BIN/qvdos" $prog.EXE </dev/null >out-$prog.txt 2>err-$prog.txt &
pid=$!
find_window "^$prog.EXE\$" $pid || { echo "no window appeared"; kill $pid; exit 1; }
xdotool windowfocus --sync "$wid"
sleep 1
last=""
for key in "$@"; do
  [ -n "$last" ] && { xdotool key "$last"; sleep 0.2; }
  last=$key
done
sleep 0.5
xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p' >size-$prog-$scale.txt
# The window's part of the whole screen: the window's own visual may be DirectColor, whose
# pixels xwd would report without their colours.
x=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left X: *//p')
y=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left Y: *//p')
size=$(cat size-$prog-$scale.txt)
# A loaded machine may show the keys' drawing late: the shot is the first that two looks a
# fifth of a second apart agree on (at most about three seconds).
shoot() {
  xwd -root -silent | xwdtopnm 2>/dev/null | pamcut "$x" "$y" "${size%x*}" "${size#*x}" |
    pamdepth 255 >"$1"
}
shoot shot-$prog-$scale.ppm
for i in $(seq 15); do
  sleep 0.2
  shoot shot-again.ppm
  cmp -s shot-again.ppm shot-$prog-$scale.ppm && break
  mv shot-again.ppm shot-$prog-$scale.ppm
done
xdotool key "$last"
wait $pid
SESSION

fail=0
play() {  # PROGRAM SCALE WANTED_SIZE STDIN_KEYS XDOTOOL_KEYS...
  prog=$1 scale=$2 size=$3 input=$4; shift 4
  BIN=$bin timeout 120 xvfb-run -a -s "-screen 0 2000x1400x24" sh session.sh $prog $scale "$@" \
    >session-$prog.txt 2>&1
  status=$?
  [ $status -eq 0 ] || { echo "--- the window run of $prog ended with $status"; cat session-$prog.txt err-$prog.txt; fail=1; }
  [ "$(cat size-$prog-$scale.txt 2>/dev/null)" = "$size" ] ||
    { echo "--- the window of $prog is $(cat size-$prog-$scale.txt 2>/dev/null), not $size"; fail=1; }
  printf "$input" | QV_HEADLESS=1 QV_SCREEN_DUMP=$PWD/headless-$prog.png \
    "$bin/qvdos" $prog.EXE >headless-$prog.txt 2>&1
  if [ ! -f window-$prog.png ]; then
    echo "--- no picture from the window run of $prog"; fail=1; return
  fi
  cmp -s headless-$prog.png window-$prog.png ||
    { echo "--- the window's picture of $prog differs from the headless one (see $work)"; fail=1; }
  if [ "$scale" = 1 ]; then
    pngtopnm window-$prog.png >dump-$prog.ppm
    cmp -s dump-$prog.ppm shot-$prog-$scale.ppm ||
      { echo "--- the screenshot of $prog differs from its picture (see $work)"; fail=1; }
  fi
}
# Text mode: 640 x 400; a, B, Enter, F1, Ctrl+A, Alt+X, Left.
play KEYS 1 640x400 'aB\r\0;\001\0-\0Kq' a shift+b Return F1 ctrl+a alt+x Left q
grep -q "KEY 66" headless-KEYS.txt || { echo "--- headless output:"; cat headless-KEYS.txt; fail=1; }
# SCREEN 12: 640 x 480, and twice as large with QV_SCALE=2.
play GAME 1 640x480 '\0K\0K\0H\0M\033' Left Left Up Right Escape
play GAME 2 1280x960 '\0K\033' Left Escape
# The mouse in SCREEN 12, twice as large: a click at window pixel (200, 600) is screen pixel
# (100, 300).
cat >mouse.sh <<'SESSION'
. "$X_WINDOW_LIB"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 QV_DOS_WINDOW=1 \
QV_SCALE=2 "$BIN/qvdos" MOUSE.EXE </dev/null >out-MOUSE.txt 2>&1 &
pid=$!
find_window "^MOUSE.EXE\$" $pid || { echo "no window appeared"; kill $pid; exit 1; }
sleep 1
xdotool mousemove --window "$wid" 200 600
sleep 0.3
xdotool click 1
wait $pid
SESSION
BIN=$bin timeout 60 xvfb-run -a -s "-screen 0 2000x1400x24" sh mouse.sh >session-MOUSE.txt 2>&1 ||
  { echo "--- the mouse run ended with $?"; cat session-MOUSE.txt out-MOUSE.txt; fail=1; }
[ "$(head -1 MOUSE.TXT 2>/dev/null | tr -d "\r")" = "-1  100  300 " ] ||
  { echo "--- MOUSEON, MOUSEX, MOUSEY after the click: '$(cat MOUSE.TXT 2>/dev/null)'"; fail=1; }
# Closing the window ends the program through its tear-down (the file it writes is closed,
# its last line there) with status 0.
if [ -x "$bin/x_close" ]; then
  cat >CLOSE.BAS <<'BAS'
OPEN "CLOSE.TXT" FOR OUTPUT AS #1
PRINT #1, "WRITTEN BEFORE THE CLOSE"
PRINT "CLOSE THIS WINDOW"
DO
LOOP UNTIL INKEY$ = "q"
BAS
  "$bin/qvr" CLOSE.BAS >compile-CLOSE.txt 2>&1 || { cat compile-CLOSE.txt; exit 1; }
  cat >close.sh <<'SESSION'
. "$X_WINDOW_LIB"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 QV_DOS_WINDOW=1 \
  "$BIN/qvdos" CLOSE.EXE </dev/null >out-CLOSE.txt 2>&1 &
pid=$!
find_window "^CLOSE.EXE\$" $pid || { echo "no window appeared"; kill $pid; exit 1; }
sleep 1
"$BIN/x_close" "$wid"
wait $pid
echo "status $?"
SESSION
  BIN=$bin timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" sh close.sh >session-CLOSE.txt 2>&1
  grep -q "^status 0$" session-CLOSE.txt ||
    { echo "--- the closed window's program:"; cat session-CLOSE.txt out-CLOSE.txt; fail=1; }
  [ "$(head -1 CLOSE.TXT 2>/dev/null | tr -d '\r')" = "WRITTEN BEFORE THE CLOSE" ] ||
    { echo "--- the file the program wrote: '$(cat CLOSE.TXT 2>/dev/null)'"; fail=1; }
fi
exit $fail
