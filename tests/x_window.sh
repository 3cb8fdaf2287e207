# Shared by the tests that work a program in a real window on an X display of their own:
# sourced by the test scripts and by the session scripts they run under the display.

# Exits with 77 (the test is skipped) unless every tool named is installed.
require_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed"; exit 77; }
  done
}

# The start every window test shares: $bin made absolute, the test skipped unless the tools
# named are installed, and a fresh $work entered with the stub in it.
#   enter_x_work TOOL...
enter_x_work() {
  case $bin in /*) ;; *) bin=$(pwd)/$bin ;; esac
  require_tools "$@"
  rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 2
  cp "$bin/qv152.stb" . || exit 2
}

# Sets wid to the first window whose name matches PATTERN, waiting up to 30 s; with PID it
# gives up as soon as that process has ended. Status 1 when no window came.
#   find_window PATTERN [PID]
find_window() {
  wid=""
  for i in $(seq 300); do
    wid=$(xdotool search --name "$1" 2>/dev/null | head -1)
    [ -n "$wid" ] && return 0
    if [ -n "${2:-}" ] && ! kill -0 "$2" 2>/dev/null; then return 1; fi
    sleep 0.1
  done
  return 1
}
