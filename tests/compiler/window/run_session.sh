#!/bin/sh
# Runs one session of the compiler's window: "qvr --dialog" started in WORKDIR/c (drive C:,
# holding a copy of sources/) without a display, driven by NAME.events (a QV_EVENTS script),
# then compares what it left:
#   NAME.out      qvr's stdout: the text of each compile window, and what a program started
#                 after a clean "Make and Execute" printed
#   NAME.status   qvr's exit status (0 when absent)
#   NAME.files    files that must exist afterwards, one a line; "!FILE" must not
#   NAME.args     more arguments of qvr (a file name for the dialog's field)
#   NAME.batch    a source file: its batch compile ("qvr FILE" in a fresh copy of sources/)
#                 prints the list the window showed (the window's text after its counter line)
#   FILE.png      each screenshot of the script that has a golden picture beside it (the
#                 scripts write them to ../FILE.png, outside the directory the dialog lists)
#   run_session.sh BIN_DIR NAME.events WORKDIR
set -u
bin=$1 session=$2 work=$3
case $session in /*) ;; *) session=$(pwd)/$session ;; esac
case $bin in /*) ;; *) bin=$(pwd)/$bin ;; esac
dir=$(dirname "$session")
name=$(basename "$session" .events)
rm -rf "$work" && mkdir -p "$work/c" || exit 2
cp -R "$dir/sources/." "$work/c/" || exit 2
cd "$work/c" || exit 2
args=""
[ -f "$dir/$name.args" ] && args=$(cat "$dir/$name.args")
# The dialog changes the current directory as it goes, so the pictures are named absolutely.
sed "s|^\([[:space:]]*screenshot[[:space:]]\{1,\}\)\.\./|\1$work/|" "$session" >../session.events || exit 2
export PATH="$bin:$PATH" QV_HEADLESS=1 QV_PLATFORM=dos QV_DRIVE_C="$work/c" QV_EVENTS="$work/session.events"
unset DISPLAY WAYLAND_DISPLAY
# shellcheck disable=SC2086
timeout 60 "$bin/qvr" --dialog $args >../stdout.txt 2>../stderr.txt </dev/null
status=$?
fail=0
want=0
[ -f "$dir/$name.status" ] && want=$(cat "$dir/$name.status")
if [ "$status" -ne "$want" ]; then echo "qvr ended with status $status, not $want"; cat ../stderr.txt; fail=1; fi
if ! cmp -s "$dir/$name.out" ../stdout.txt; then
  echo "stdout differs from $name.out:"; diff "$dir/$name.out" ../stdout.txt; fail=1
fi
if grep -q "QV_EVENTS line" ../stderr.txt; then echo "the script did not play:"; cat ../stderr.txt; fail=1; fi
if [ -f "$dir/$name.files" ]; then
  while read -r f; do
    case $f in
      '') ;;
      !*) [ -e "${f#!}" ] && { echo "${f#!} should not be there"; fail=1; } ;;
      *) [ -e "$f" ] || { echo "$f is missing"; fail=1; } ;;
    esac
  done <"$dir/$name.files"
fi
for shot in $(sed -n 's/^[[:space:]]*screenshot[[:space:]]\{1,\}\.\.\/\([^[:space:]]*\).*/\1/p' "$session"); do
  [ -f "$dir/$shot" ] || continue
  if ! cmp -s "$dir/$shot" "../$shot"; then echo "$shot differs from the golden picture (see $work/$shot)"; fail=1; fi
done
if [ -f "$dir/$name.batch" ]; then
  mkdir -p "$work/batch" && cp -R "$dir/sources/." "$work/batch/" || exit 2
  (cd "$work/batch" && timeout 60 "$bin/qvr" "$(cat "$dir/$name.batch")" >../batch.txt 2>&1 </dev/null)
  if ! tail -n +2 ../stdout.txt | cmp -s - ../batch.txt; then
    echo "the window's list differs from the batch compile's:"; tail -n +2 ../stdout.txt | diff - ../batch.txt; fail=1
  fi
fi
[ $fail -eq 0 ] && echo "session $name passed"
exit $fail
