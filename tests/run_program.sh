#!/bin/sh
# Runs one whole-program test: compiles NAME.bas with the real qvr, runs the executable with one
# runtime in stream mode and compares what it printed, its exit status and its screen with the
# expectations beside the source. The run's files stay in WORKDIR for inspection.
#   run_program.sh BIN_DIR RUNTIME NAME.bas WORKDIR
# NAME.events (QV_EVENTS script) drives the run; each "screenshot FILE.png" of it that has a
# golden FILE.png beside the source is compared with the picture taken. NAME.only names the one
# runtime the test is for; the other skips it (exit status 77). NAME.env holds settings for the
# run's environment, one VAR=value a line (QV_DRIVE_C=. gives the run a drive of its own;
# QV_DOS_ADAPTER=EGA another display adapter). Without events, a NAME.png beside the source is
# the picture of the screen at the end of the run (QV_SCREEN_DUMP).
set -u
bin=$1 rt=$2 bas=$3 work=$4
# Relative paths would break after the cd into WORKDIR.
case $bas in /*) ;; *) bas=$(pwd)/$bas ;; esac
case $bin in /*) ;; *) bin=$(pwd)/$bin ;; esac
src_dir=$(dirname "$bas")
name=$(basename "$bas" .bas)
case $rt in qvrlib14) side=win ;; *) side=dos ;; esac

# The expectation for this runtime: NAME.win.out before NAME.out, and so on.
expect() {
  if [ -f "$src_dir/$name.$side.$1" ]; then echo "$src_dir/$name.$side.$1"
  elif [ -f "$src_dir/$name.$1" ]; then echo "$src_dir/$name.$1"
  fi
}

if [ -f "$src_dir/$name.only" ] && [ "$(cat "$src_dir/$name.only")" != "$rt" ]; then
  echo "$name is a test for $(cat "$src_dir/$name.only") only"; exit 77
fi

events=$(expect events)
shots=""; [ -n "$events" ] && shots=$(sed -n 's/^[[:space:]]*screenshot[[:space:]]\{1,\}\([^[:space:]]*\).*/\1/p' "$events")

rm -rf "$work" && mkdir -p "$work" || exit 2
# Compile a copy so that include files and chained programs beside the source are found.
cp "$src_dir"/*.bas "$work"/ 2>/dev/null
for f in "$src_dir"/*; do
  case $f in *.bas|*.out|*.status|*.screen|*.in|*.args|*.events|*.only|*.env) ;; *) [ -f "$f" ] && cp "$f" "$work"/ ;; esac
done
# A picture the run must take itself is not copied, so that a missing one is seen as missing.
for shot in $shots; do rm -f "$work/$shot"; done
cd "$work" || exit 2
cp "$bin/qv152.stb" . || exit 2
for other in *.bas; do
  case $other in _*) "$bin/qvr" "$other" >"compile-$other.txt" 2>&1 ;; esac
done
"$bin/qvr" "$name.bas" >compile.txt 2>&1
cstatus=$?
exe=$(echo "$name" | tr a-z A-Z).EXE
[ -f "$exe" ] || exe=$name.EXE
if [ $cstatus -ne 0 ] || [ ! -f "$exe" ]; then
  echo "compile of $name.bas failed (status $cstatus):"; cat compile.txt; exit 1
fi

in=$(expect in); [ -n "$in" ] || in=/dev/null
args=""; [ -n "$(expect args)" ] && args=$(cat "$(expect args)")
settings=""; [ -n "$(expect env)" ] && settings=$(cat "$(expect env)")
dump_png=""; [ -z "$events" ] && dump_png=$(expect png)
dump="$work/screen.txt"; [ -n "$dump_png" ] && dump="$work/screen.png"
env $settings QV_EVENTS=$events QV_HEADLESS=1 QV_SCREEN_DUMP="$dump" PATH="$bin:$PATH" \
  "$bin/$rt" "./$exe" $( [ "$rt" = qvrlib14 ] && echo "+" ) $args <"$in" >stdout.txt 2>stderr.txt
status=$?

fail=0
out=$(expect out)
if [ -n "$out" ] && ! cmp -s "$out" stdout.txt; then
  echo "--- stdout differs from $out:"; diff "$out" stdout.txt | head -40; fail=1
fi
want=0; [ -n "$(expect status)" ] && want=$(cat "$(expect status)")
if [ "$status" != "$want" ]; then
  echo "--- exit status $status, expected $want"; cat stderr.txt | head -20; fail=1
fi
screen=$(expect screen)
if [ -n "$screen" ] && ! cmp -s "$screen" screen.txt; then
  echo "--- screen differs from $screen:"; diff "$screen" screen.txt | head -40; fail=1
fi
if [ -n "$dump_png" ] && ! cmp -s "$dump_png" screen.png; then
  echo "--- picture of the screen differs from $dump_png (see $work/screen.png)"; fail=1
fi
for shot in $shots; do
  [ -f "$src_dir/$shot" ] || continue
  if [ ! -f "$shot" ]; then
    echo "--- no picture $shot was taken"; fail=1
  elif ! cmp -s "$src_dir/$shot" "$shot"; then
    echo "--- picture $shot differs from $src_dir/$shot (see $work/$shot)"; fail=1
  fi
done
exit $fail
