#!/bin/sh
# A button, the menu bar and a message box in the real SDL program window on an X display of
# our own (xvfb-run), worked with xdotool: a click on the button, a click on a menu title and
# one on its item, then Alt+F, Up and Enter for the last item, and Enter for the message box.
# The text the program leaves must be the one the same session played headless leaves, and
# so must the picture taken with the message box open.
#   sdl_controls.sh BIN_DIR WORKDIR        (exit 77 when xvfb-run or xdotool is missing)
set -u
bin=$1 work=$2
X_WINDOW_LIB=$(cd "$(dirname "$0")/.." && pwd)/x_window.sh && export X_WINDOW_LIB && . "$X_WINDOW_LIB"
enter_x_work xvfb-run xdotool
cat >CLICKS.BAS <<'BAS'
MAINMENU "&File", "", "", "", "", "", 0, 0, 0, 0, ""
ADDSUBMENU 1, "&Hello", 72
ADDSUBMENU 1, "E&xit", 88
CBUTTON "Go", 71, 0,"P", 0, 41, 2, 8, 2, 0, 7
M = MOUSEON
DO
  K$ = INKEY$
  IF K$ = "G" THEN PRINT "button Go"
  IF K$ = "H" THEN PRINT "menu Hello"
LOOP UNTIL K$ = "X"
MESSAGEBOX "Goodbye", "Clicks", 0
PRINT "bye"; DIALOG$(1)
BAS
"$bin/qvr" CLICKS.BAS >compile.txt 2>&1 || { cat compile.txt; exit 1; }

# Positions in the window: the program window fills the SDL window, frame included, at the
# screen's top-left corner, so they are the headless script's screen positions too.
cat >session.sh <<'SESSION'
. "$X_WINDOW_LIB"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
PATH="$BIN:$PATH" SDL_VIDEODRIVER=x11 QV_SCREEN_DUMP=$PWD/sdl.screen \
  ./CLICKS.EXE >sdl-out.txt 2>sdl-err.txt &
pid=$!
find_window '^CLICKS$' || { echo "no window appeared"; kill $pid; exit 1; }
xdotool windowfocus --sync "$wid"
sleep 1
xdotool mousemove --window "$wid" 350 72 click 1
sleep 0.5
xdotool mousemove --window "$wid" 26 31 click 1
sleep 0.5
xdotool mousemove --window "$wid" 40 52 click 1
sleep 0.5
xdotool key --window "$wid" alt+f
sleep 0.3
xdotool key --window "$wid" Up
sleep 0.3
xdotool key --window "$wid" Return
sleep 1
xdotool key --window "$wid" Return
wait $pid
SESSION

fail=0
BIN=$bin timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" sh session.sh >session.txt 2>&1
status=$?
[ $status -eq 0 ] || { echo "--- the SDL run ended with $status"; cat session.txt sdl-err.txt; fail=1; }

cat >session.events <<'EVENTS'
click 350 72
click 26 31
click 40 52
key Alt+F
key Up
key Enter
answer OK
EVENTS
QV_HEADLESS=1 QV_EVENTS=$PWD/session.events QV_SCREEN_DUMP=$PWD/headless.screen PATH="$bin:$PATH" \
  "$bin/qvrlib14" ./CLICKS.EXE + >headless-out.txt 2>&1 </dev/null
printf 'button Go\nmenu Hello\nbye1\n' >want.txt
for side in sdl headless; do
  if ! head -3 "$side.screen" 2>/dev/null | cmp -s - want.txt; then
    echo "--- the $side run left:"; cat "$side.screen" 2>/dev/null; fail=1
  fi
done
exit $fail
