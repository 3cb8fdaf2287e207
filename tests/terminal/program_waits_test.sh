# Programs that wait for keys under qvdos in a terminal, as users run them: the INKEY$ loops
# (one that only waits for a key, a game loop on the clock) wait however long the keys take,
# without taking a processor; and the example programs, typed into at a person's pace.
BIN="$1"
RUN="$2"
. "$(dirname "$0")/tmux_lib.sh"

# The program's process: the pane's shell runs it as its child.
program_pid() {
  ps -o pid= --ppid "$(state '#{pane_pid}')" | head -1 | tr -d ' '
}

# idle_for SECONDS: left alone, the program still runs and used little of a processor.
idle_for() {
  pid=$(program_pid)
  [ -n "$pid" ] || { echo "FAIL: the program is not running"; FAILURES=$((FAILURES + 1)); return 1; }
  t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$1"
  t1=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null) || {
    echo "FAIL: the program ended by itself while waiting"; FAILURES=$((FAILURES + 1)); return 1; }
  ticks=$((t1 - t0)) limit=$(($1 * $(getconf CLK_TCK) / 2))
  [ "$ticks" -lt "$limit" ] || {
    echo "FAIL: $ticks clock ticks of a processor used in $1 s of waiting"; FAILURES=$((FAILURES + 1)); }
}

run_program inkey_wait
wait_for "press a key" || finish
idle_for 2
keys x
wait_for "got x"
wait_for "EXIT 0" || finish

# Stream mode with the terminal on stdin (QV_HEADLESS=1): the line is the terminal's, the
# wait as light; both runtimes.
for rt in "qvdos inkey_wait.EXE" "qvrlib14 inkey_wait.EXE +"; do
  start "env -u DISPLAY -u WAYLAND_DISPLAY QV_HEADLESS=1 '$BIN/'$rt"
  wait_for "press a key" || finish
  idle_for 1
  keys x Enter
  wait_for "got x"
  wait_for "EXIT 0" || finish
done

run_program inkey_timer
wait_for "the star moves by itself" || finish
idle_for 1
keys a
wait_for "steered left"
keys q
wait_for "game over"
wait_for "EXIT 0" || finish
expect_clean_terminal

# The examples: compiled from examples/ as a new user does.
example() {
  cp "$TESTS/../../examples/$1.bas" "$BIN/qv152.stb" "$RUN/"
  (cd "$RUN" && "$BIN/qvr" "$1.bas" >"$1.compile" 2>&1) || {
    echo "FAIL: examples/$1.bas does not compile"; cat "$RUN/$1.compile"; FAILURES=$((FAILURES + 1)); finish; }
  start "'$BIN/qvdos' $1.EXE"
}

example menu
wait_for "Esc  Leave" || finish
idle_for 1
keys 1
wait_for "Hello there!"
keys 2
wait_for "1  2  3  4  5"
keys Escape
wait_for "EXIT 0" || finish
expect_clean_terminal

example hello
wait_for "What is your name?" || finish
expect_line "Hello from Quorvel!"
keys A n n Enter
wait_for "Pleased to meet you, Ann!"
wait_for "EXIT 0" || finish

# The secret is random: found by halving, reading the answers from the screen.
example guess
wait_for "Your guess?" || finish
low=1 high=100 tries=0
while [ $tries -lt 10 ]; do
  g=$(((low + high) / 2))
  tries=$((tries + 1))
  keys "$g" Enter
  i=0
  while [ $i -lt 50 ]; do
    answers=$(screen | grep -cE '^(Higher!|Lower!|Right!)')
    [ "$answers" -ge "$tries" ] && break
    sleep 0.1
    i=$((i + 1))
  done
  last=$(screen | grep -E '^(Higher!|Lower!|Right!)' | tail -1)
  case $last in
    Higher*) low=$((g + 1)) ;;
    Lower*) high=$((g - 1)) ;;
    Right*) break ;;
    *) echo "FAIL: no answer to the guess $g"; screen; FAILURES=$((FAILURES + 1)); finish ;;
  esac
done
expect_line "^Right! You needed $tries tries\.$"
wait_for "EXIT 0" || finish
finish
