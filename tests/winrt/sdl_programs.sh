#!/bin/sh
# Programs as a user runs them: compiled, started through their stub in the real SDL program
# window on an X display of our own (Xvfb), typed into with xdotool at a person's pace, keys
# often coming seconds after the program began to wait. Covers the example programs and the
# INKEY$ loops users write (a loop that waits for a key, a game loop on the clock): such a
# program must wait for its keys however long they take, and without taking a processor.
#   sdl_programs.sh BIN_DIR SOURCE_DIR WORKDIR loops|examples
# (exit 77 when Xvfb or xdotool is missing)
set -u
bin=$1 src=$2 work=$3 which=$4
case $bin in /*) ;; *) bin=$(pwd)/$bin ;; esac
case $src in /*) ;; *) src=$(pwd)/$src ;; esac
X_WINDOW_LIB=$(cd "$(dirname "$0")/.." && pwd)/x_window.sh && export X_WINDOW_LIB && . "$X_WINDOW_LIB"
require_tools Xvfb xdotool
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 2
cp "$bin/qv152.stb" "$src/examples/"*.bas "$src/tests/terminal/inkey_wait.bas" \
   "$src/tests/terminal/inkey_timer.bas" . || exit 2

# A display of our own: Xvfb picks a free number and tells it on a pipe. It must not reset
# when the last program has gone, or the next one could find no display for a moment.
mkfifo display.fifo || exit 2
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>display.fifo 2>xvfb.log &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT INT TERM
read -r number <display.fifo || { echo "Xvfb did not start:"; cat xvfb.log; exit 1; }
DISPLAY=:$number
export DISPLAY
# The X client libraries keep a few blocks to the end of the process; a sanitizer build
# would report them as leaks of ours (the headless runs still check for leaks).
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export ASAN_OPTIONS
unset QV_HEADLESS QV_EVENTS QV_PLATFORM

fail=0
failed() { echo "--- $name: $*"; fail=1; }

# start NAME: compiles NAME.bas and starts NAME.EXE through its stub; waits for its window.
start() {
  name=$1
  if ! "$bin/qvr" "$name.bas" >"$name.compile" 2>&1; then
    failed "does not compile"; cat "$name.compile"; return 1
  fi
  PATH="$bin:$PATH" SDL_VIDEODRIVER=x11 QV_SCREEN_DUMP=$PWD/$name.screen \
    "./$name.EXE" >"$name.out" 2>"$name.err" &
  pid=$!
  find_window "^$name\$" $pid || { failed "no window appeared"; cat "$name.err"; kill $pid 2>/dev/null; return 1; }
  xdotool windowfocus --sync "$wid"
}

# idle_for SECONDS: the program, left alone, must still run afterwards and must have used
# little of a processor meanwhile (a waiting INKEY$ loop sleeps between its polls). False when
# it has ended.
idle_for() {
  t0=$(awk '{print $14 + $15}' /proc/$pid/stat 2>/dev/null)
  sleep "$1"
  if ! kill -0 $pid 2>/dev/null; then
    wait $pid; failed "ended by itself with status $? while waiting for a key"; return 1
  fi
  t1=$(awk '{print $14 + $15}' /proc/$pid/stat)
  ticks=$((t1 - t0)) limit=$(($1 * $(getconf CLK_TCK) / 2))
  [ "$ticks" -lt "$limit" ] || failed "used $ticks clock ticks of a processor in $1 s of waiting"
  return 0
}

# finish STATUS: the program must end within 20 seconds with STATUS.
finish() {
  for i in $(seq 200); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 $pid 2>/dev/null; then
    failed "did not end"; kill $pid; wait $pid; return 1
  fi
  wait $pid
  status=$?
  [ "$status" -eq "$1" ] || { failed "ended with status $status, not $1"; cat "$name.err"; }
}

# shows TEXT: the program's last screen held TEXT.
shows() {
  grep -qF -- "$1" "$name.screen" 2>/dev/null && return 0
  failed "the last screen lacks \"$1\":"; cat "$name.screen" 2>/dev/null
}

# A loop that waits for a key typed seconds later, and a game loop on the clock.
loops() {
  if start inkey_wait && idle_for 2; then
    xdotool type --delay 80 x
    finish 0 && shows "got x"
  fi
  if start inkey_timer && idle_for 1; then
    xdotool type --delay 80 a
    sleep 1
    xdotool type --delay 80 q
    finish 0 && { shows "the star moves by itself"; shows "steered left"; shows "game over"; }
  fi
}

examples() {
  # The menu waits for its keys; 1 and 2 are answered, Esc leaves (clearing the screen).
  if start menu && idle_for 2; then
    xdotool type --delay 150 12
    sleep 0.5
    xdotool key Escape
    finish 0
  fi
  if start hello; then
    sleep 1
    xdotool type --delay 80 Ann
    xdotool key Return
    finish 0 && { shows "Hello from Quorvel!"; shows "Pleased to meet you, Ann!"; }
  fi
  # The secret number is random: every guess from 1 up, until the program says it was right.
  if start guess; then
    sleep 1
    for g in $(seq 100); do
      kill -0 $pid 2>/dev/null || break
      xdotool type --delay 20 "$g"
      xdotool key Return
    done
    finish 0 && shows "Right! You needed"
  fi
}

case $which in
  loops) loops ;;
  examples) examples ;;
  *) echo "sdl_programs.sh: loops or examples, not $which"; exit 2 ;;
esac

[ $fail -eq 0 ] || echo "(the runs are in $work)"
exit $fail
