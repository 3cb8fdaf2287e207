# Helpers for the terminal tests: one private tmux server per test, a pane of 100 x 30
# (larger than the 80 x 25 screen), UTF-8 and a sixteen-colour terminal description.
# Sourced by the *_test.sh scripts with BIN (the build's bin directory) and RUN (a scratch
# directory for this test) set.
set -u

command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed (scripts/setup installs it)"; exit 77; }
mkdir -p "$RUN"
TESTS="$(cd "$(dirname "$0")" && pwd)"
SERVERS=0
new_server() {
  SERVERS=$((SERVERS + 1))
  SOCKET="qvterm-$$-$SERVERS"
  TMUX_CMD="tmux -L $SOCKET -f /dev/null"
}
new_server
PANE_TERM="${PANE_TERM:-xterm-256color}"
FAILURES=0

cleanup() { $TMUX_CMD kill-server >/dev/null 2>&1; }
trap cleanup EXIT INT TERM

# start COMMAND...: runs the command in a new pane; when it ends the pane prints
# "EXIT <status>" and keeps the shell open, so the terminal's state after the end can be read.
start() {
  cleanup
  new_server
  printf '%s\n' "$*" > "$RUN/command"
  $TMUX_CMD new-session -d -s t -x "${PANE_COLUMNS:-100}" -y "${PANE_ROWS:-30}" \
    "cd '$RUN' && env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=$PANE_TERM $*; echo \"EXIT \$?\"; exec sh"
}

screen() { $TMUX_CMD capture-pane -p -t t; }
screen_colours() { $TMUX_CMD capture-pane -p -e -t t; }
keys() { $TMUX_CMD send-keys -t t "$@"; }
state() { $TMUX_CMD display -p -t t "$1"; }

# wait_for TEXT: until the pane shows TEXT (a fixed string); gives up after 15 seconds.
wait_for() {
  i=0
  while [ $i -lt 150 ]; do
    if screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
    i=$((i + 1))
  done
  echo "FAIL: the pane never showed: $1"
  screen > "$RUN/pane.txt"
  cat "$RUN/pane.txt"
  FAILURES=$((FAILURES + 1))
  return 1
}

# expect_line PATTERN: some line of the pane matches the extended regular expression.
expect_line() {
  if screen | grep -qE -- "$1"; then return 0; fi
  echo "FAIL: no line of the pane matches: $1"
  screen
  FAILURES=$((FAILURES + 1))
}

expect_colour() {
  if screen_colours | grep -qF -- "$1"; then return 0; fi
  echo "FAIL: the coloured pane lacks: $(printf '%s' "$1" | od -c | head -3)"
  screen_colours | od -c | head -40
  FAILURES=$((FAILURES + 1))
}

expect_equal() {
  if [ "$1" = "$2" ]; then return 0; fi
  echo "FAIL: $3: got '$1', want '$2'"
  FAILURES=$((FAILURES + 1))
}

# After the program ended: the terminal is back as it was, with no alternate screen, a
# visible cursor, no mouse reporting, and text printed afterwards in the default colours.
expect_clean_terminal() {
  expect_equal "$(state '#{alternate_on}')" 0 "alternate screen after the end"
  expect_equal "$(state '#{cursor_flag}')" 1 "cursor visible after the end"
  expect_equal "$(state '#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}')" 000 \
    "mouse reporting after the end"
  expect_equal "$(state '#{mouse_sgr_flag}')" 0 "SGR mouse mode after the end"
  keys "printf 'PLAIN%sTEXT\\n' -" Enter
  wait_for "PLAIN-TEXT" || return
  line=$(screen_colours | grep -F "PLAIN-TEXT" | grep -vF printf)
  case "$line" in
    *"$(printf '\033')"*) echo "FAIL: text after the end is not in the default colours"; \
      printf '%s' "$line" | od -c | head; FAILURES=$((FAILURES + 1)) ;;
  esac
}

# compile NAME: tests/terminal/NAME.bas compiled by the real qvr into $RUN/NAME.EXE.
compile() {
  cp "$TESTS/$1.bas" "$BIN/qv152.stb" "$RUN/"
  if ! (cd "$RUN" && "$BIN/qvr" "$1.bas" > "$1.compile" 2>&1) || [ ! -f "$RUN/$1.EXE" ]; then
    echo "FAIL: $1.bas does not compile"
    cat "$RUN/$1.compile"
    FAILURES=$((FAILURES + 1))
    finish
  fi
}

# run_program NAME: compiles NAME.bas and starts it with qvdos in the pane.
run_program() {
  compile "$1"
  start "'$BIN/qvdos' $1.EXE"
}

finish() {
  if [ "$FAILURES" -ne 0 ]; then
    screen_colours > "$RUN/pane-colours.txt" 2>/dev/null
    echo "$FAILURES failure(s); the pane is in $RUN"
    exit 1
  fi
  exit 0
}
