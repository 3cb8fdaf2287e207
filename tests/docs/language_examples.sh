#!/bin/sh
# Compiles and runs every example of the language reference and compares what it prints with
# the output the reference shows beside it.
#   language_examples.sh BIN_DIR docs/language.md WORKDIR
# In the reference an example is a fenced block "```basic" (run with qvdos), "```basic win"
# (run with qvrlib14) or "```basic status=N" (the run ends with status N), optionally followed
# by an "```input" block (the keys typed) and then by the "```output" block it must print.
# A block "```basic file=NAME.BAS" is not run: it is compiled first, as NAME.EXE beside the
# examples, for an example that CHAINs to it.
# Examples are compiled with --strict: a warning in an example is a mistake in the reference.
# Output that ends without a line end (a prompt) is compared as if it had one.
set -u
bin=$1 doc=$2 work=$3
case $bin in /*) ;; *) bin=$(pwd)/$bin ;; esac
rm -rf "$work" && mkdir -p "$work" || exit 2
awk -v dir="$work" '
  /^```basic file=/ { file = dir "/" substr($0, 15); in_block = 1; next }
  /^```basic/ { n++; file = dir "/ex" n ".bas"; info = substr($0, 9); print info > (dir "/ex" n ".info"); close(dir "/ex" n ".info"); in_block = 1; next }
  /^```input$/ && n { file = dir "/ex" n ".in"; printf "" > file; in_block = 1; next }
  /^```output$/ && n { file = dir "/ex" n ".out"; printf "" > file; in_block = 1; next }
  /^```/ && in_block { in_block = 0; close(file); next }
  in_block { print > file }
' "$doc"
cd "$work" || exit 2
cp "$bin/qv152.stb" . || exit 2
count=0 failed=0
for helper in *.BAS; do
  [ -f "$helper" ] || continue
  "$bin/qvr" --strict "$helper" >"$helper.compile" 2>&1 || { echo "--- $helper does not compile cleanly:"; cat "$helper.compile"; failed=1; }
done
while [ -f "ex$((count + 1)).bas" ]; do
  count=$((count + 1))
  name=ex$count bas=ex$count.bas
  info=$(cat "$name.info")
  rt=qvdos; case $info in *win*) rt=qvrlib14 ;; esac
  want_status=0; case $info in *status=*) want_status=$(echo "$info" | sed 's/.*status=\([0-9]*\).*/\1/') ;; esac
  first=$(head -n 1 "$bas")
  if ! "$bin/qvr" --strict "$bas" >"$name.compile" 2>&1; then
    echo "--- example $count ($first) does not compile cleanly:"; cat "$name.compile"; failed=$((failed + 1)); continue
  fi
  if [ ! -f "$name.out" ]; then
    echo "--- example $count ($first) has no output block"; failed=$((failed + 1)); continue
  fi
  input=/dev/null; [ -f "$name.in" ] && input=$name.in
  exe=$(echo "$name" | tr a-z A-Z).EXE; [ -f "$exe" ] || exe=$name.EXE
  if [ $rt = qvrlib14 ]; then
    QV_HEADLESS=1 "$bin/qvrlib14" "./$exe+" <"$input" >"$name.got" 2>"$name.err"
  else
    QV_HEADLESS=1 "$bin/qvdos" "./$exe" <"$input" >"$name.got" 2>"$name.err"
  fi
  status=$?
  # A last line without its line end (a prompt) is shown in the reference as a whole line.
  [ -s "$name.got" ] && [ "$(tail -c 1 "$name.got" | od -An -c | tr -d ' ')" != '\n' ] && echo >>"$name.got"
  if [ "$status" != "$want_status" ]; then
    echo "--- example $count ($first): exit status $status, expected $want_status"; cat "$name.err"; failed=$((failed + 1))
  elif ! cmp -s "$name.out" "$name.got"; then
    echo "--- example $count ($first) prints otherwise than the reference shows:"; diff "$name.out" "$name.got" | head -20
    failed=$((failed + 1))
  fi
done
echo "$count examples, $failed failed"
[ "$count" -gt 0 ] && [ "$failed" -eq 0 ]
