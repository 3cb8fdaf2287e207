#!/bin/sh
# Runs one editor session: qvre started on prog.bas in WORKDIR, driven headless - in the window
# by NAME.events (a QV_EVENTS script), or in the terminal by NAME.keys (the bytes a terminal
# sends, written as printf(1) escapes) - then compares what the session left:
#   NAME.expect.bas   prog.bas afterwards, byte for byte
#   NAME.ran          RAN.TXT afterwards (a program the session ran writes it)
#   NAME.screen       the terminal's last screen (QV_SCREEN_DUMP)
#   NAME.other.bas    other.bas afterwards (a file the session saved under a new name)
#   FILE.png          each screenshot of the script that has a golden picture beside it
# NAME.bas, when present, is prog.bas before the session. The run's files stay in WORKDIR.
#   run_session.sh BIN_DIR NAME.events|NAME.keys WORKDIR
set -u
bin=$1 session=$2 work=$3
case $session in /*) ;; *) session=$(pwd)/$session ;; esac
case $bin in /*) ;; *) bin=$(pwd)/$bin ;; esac
dir=$(dirname "$session")
name=$(basename "$session"); name=${name%.*}
rm -rf "$work" && mkdir -p "$work" || exit 2
cd "$work" || exit 2
[ -f "$dir/$name.bas" ] && cp "$dir/$name.bas" prog.bas
cp "$bin/qv152.stb" . || exit 2
# The compile-finished broadcast stays among this session's programs. Its sockets are named
# by path, and a socket path has at most 107 bytes: the folder is a short one of its own, not
# one deep in the build tree.
run=$(mktemp -d /tmp/qvre-session.XXXXXX) || exit 2
trap 'rm -rf "$run"' EXIT INT TERM
export XDG_RUNTIME_DIR="$run" PATH="$bin:$PATH" QV_HEADLESS=1 QV_PLATFORM=dos
unset DISPLAY WAYLAND_DISPLAY
case $session in
  *.events)
    QV_EVENTS=$session timeout 60 "$bin/qvre" prog.bas >stdout.txt 2>stderr.txt </dev/null ;;
  *.keys)
    printf "$(cat "$session")" | QV_SCREEN_DUMP="$work/screen.txt" timeout 60 "$bin/qvre" --terminal prog.bas >stdout.txt 2>stderr.txt ;;
esac
status=$?
fail=0
if [ $status -ne 0 ]; then echo "qvre ended with status $status"; cat stderr.txt; fail=1; fi
# A program started by the compiler runs on its own; give it a moment to finish.
if [ -f "$dir/$name.ran" ]; then
  i=0; while [ ! -s RAN.TXT ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
  sleep 0.2
  if ! cmp -s "$dir/$name.ran" RAN.TXT; then echo "RAN.TXT differs:"; cat RAN.TXT 2>&1; fail=1; fi
fi
if [ -f "$dir/$name.expect.bas" ] && ! cmp -s "$dir/$name.expect.bas" prog.bas; then
  echo "prog.bas differs from $name.expect.bas:"; od -c prog.bas | head -20; fail=1
fi
if [ -f "$dir/$name.other.bas" ] && ! cmp -s "$dir/$name.other.bas" other.bas; then
  echo "other.bas differs from $name.other.bas:"; od -c other.bas | head -20; fail=1
fi
if [ -f "$dir/$name.screen" ] && ! cmp -s "$dir/$name.screen" screen.txt; then
  echo "the screen differs from $name.screen:"; diff "$dir/$name.screen" screen.txt; fail=1
fi
if [ "${session##*.}" = events ]; then
  for shot in $(sed -n 's/^[[:space:]]*screenshot[[:space:]]\{1,\}\([^[:space:]]*\).*/\1/p' "$session"); do
    [ -f "$dir/$shot" ] || continue
    if ! cmp -s "$dir/$shot" "$shot"; then echo "$shot differs from the golden picture (see $work/$shot)"; fail=1; fi
  done
fi
[ $fail -eq 0 ] && echo "session $name passed"
exit $fail
