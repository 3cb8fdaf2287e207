#!/bin/sh
# Without a display qvr alone prints its usage, also when DISPLAY names a display that does not
# answer (SDL would fall back to windows drawn off the screen, and wait forever for a user);
# --dialog says why it cannot open its window.
#   no_display.sh BIN_DIR WORKDIR
set -u
bin=$1 work=$2
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 2
unset SDL_VIDEODRIVER QV_HEADLESS QV_EVENTS WAYLAND_DISPLAY
fail=0
check() {  # check WHAT WANT_STATUS WANT_TEXT
  status=$(cat status.txt)
  [ "$status" -eq "$2" ] || { echo "$1: status $status, not $2"; cat err.txt; fail=1; }
  grep -q "$3" err.txt || { echo "$1: no \"$3\" on stderr:"; cat err.txt; fail=1; }
}
(unset DISPLAY; timeout 20 "$bin/qvr" </dev/null >out.txt 2>err.txt; echo $? >status.txt)
check "no DISPLAY" 2 "^usage: qvr "
# A display number nobody serves: no X server listens at :59999 (nor a socket of it).
if [ ! -e /tmp/.X11-unix/X59999 ]; then
  (DISPLAY=:59999 timeout 20 "$bin/qvr" </dev/null >out.txt 2>err.txt; echo $? >status.txt)
  check "DISPLAY that does not answer" 2 "^usage: qvr "
  (DISPLAY=:59999 timeout 20 "$bin/qvr" --dialog </dev/null >out.txt 2>err.txt; echo $? >status.txt)
  check "--dialog" 2 "no window can be shown"
fi
[ $fail -eq 0 ] && echo "no display: usage and reasons"
exit $fail
