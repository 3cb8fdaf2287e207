#!/bin/sh
# The keyboard and a user window in the real SDL program window on an X display of our own
# (xvfb-run), worked with xdotool: Alt pressed and released alone enters the menu bar, Right,
# Enter and Down reach Edit's second item and Enter picks it; in a program dialog Alt+G chooses
# an option button by its mnemonic, Down moves on in its group and Enter presses OK; a graphics
# user window under the dialog keeps its own picture. The picture the program leaves must be
# the one the same session played headless leaves.
#   sdl_keyboard.sh BIN_DIR WORKDIR        (exit 77 when xvfb-run or xdotool is missing)
set -u
bin=$1 work=$2
X_WINDOW_LIB=$(cd "$(dirname "$0")/.." && pwd)/x_window.sh && export X_WINDOW_LIB && . "$X_WINDOW_LIB"
enter_x_work xvfb-run xdotool
cat >KEYS.BAS <<'BAS'
SCREEN 12
MAINMENU "&File", "&Edit", "", "", "", "", 0, 0, 0, 0, ""
ADDSUBMENU 1, "&Open", 79
ADDSUBMENU 2, "&Copy", 67
ADDSUBMENU 2, "&Paste", 80
CREATEWINDOW 1, 0, 0, 1, 300, 200, 200, 150
SELECTWINDOW 1
CIRCLE (100, 75), 50, 14
LINE (0, 0)-(60, 40), 12, BF
SELECTWINDOW 0
M = MOUSEON
DIM D$(4)
D$(1) = "R, 10, 10, 100, 16, 21, &Red,1"
D$(2) = "R, 10, 30, 100, 16, 22, &Green"
D$(3) = "R, 10, 50, 100, 16, 23, &Blue"
D$(4) = "OK, 10, 80, 60, 24, 1, OK"
DO : K$ = INKEY$: LOOP UNTIL K$ <> ""
PRINT "menu "; K$
DIALOG D$(1), 4, 280, 180, 200, 140, "Pick"
PRINT "options "; DIALOG$(21); DIALOG$(22); DIALOG$(23)
DO : K$ = INKEY$: LOOP UNTIL K$ <> ""
PRINT "last "; K$
BAS
"$bin/qvr" KEYS.BAS >compile.txt 2>&1 || { cat compile.txt; exit 1; }

cat >session.sh <<'SESSION'
. "$X_WINDOW_LIB"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
PATH="$BIN:$PATH" SDL_VIDEODRIVER=x11 QV_SCREEN_DUMP=$PWD/sdl.png \
  ./KEYS.EXE >sdl-out.txt 2>sdl-err.txt &
pid=$!
find_window '^KEYS$' "$pid" || { echo "no window appeared"; kill $pid; exit 1; }
# The window is made anew while SCREEN and MAINMENU size it: the one that stays is worked.
sleep 1
find_window '^KEYS$' "$pid" || { echo "the window went"; kill $pid; exit 1; }
xdotool windowfocus --sync "$wid"
sleep 0.5
for key in alt Right Return Down Return; do
  xdotool key --window "$wid" "$key"
  sleep 0.3
done
sleep 1
for key in alt+g Down Return; do
  xdotool key --window "$wid" "$key"
  sleep 0.3
done
sleep 0.5
xdotool key --window "$wid" q
wait $pid
SESSION

fail=0
BIN=$bin timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" sh session.sh >session.txt 2>&1
status=$?
[ $status -eq 0 ] || { echo "--- the SDL run ended with $status"; cat session.txt sdl-err.txt; fail=1; }

printf 'key Alt\nkey Right\nkey Enter\nkey Down\nkey Enter\nkey Alt+G\nkey Down\nkey Enter\nkey Q\n' \
  >session.events
QV_HEADLESS=1 QV_EVENTS=$PWD/session.events QV_SCREEN_DUMP=$PWD/headless.png PATH="$bin:$PATH" \
  "$bin/qvrlib14" ./KEYS.EXE + >headless-out.txt 2>&1 </dev/null
printf 'menu P\noptions 001\nlast q\n' >want.txt
cmp -s headless-out.txt want.txt || { echo "--- the headless run printed:"; cat headless-out.txt; fail=1; }
if [ ! -f sdl.png ] || ! cmp -s sdl.png headless.png; then
  echo "--- the SDL run's picture sdl.png is not the headless run's headless.png (in $work)"; fail=1
fi
exit $fail
