#!/bin/sh
# The README promises only what the build delivers: every program in its table of programs is
# built into bin/, and every environment variable in its table is read somewhere in the sources.
#   readme_promises_test.sh SOURCE_DIR BIN_DIR
set -u
src=$1 bin=$2
fail=0
table() {  # the first column of the README's table under the heading $1
  awk -v heading="## $1" '
    $0 == heading { inside = 1; next }
    inside && /^## / { exit }
    inside && /^\| `/ { split($0, cell, "`"); print cell[2] }
  ' "$src/README.md"
}
programs=$(table "The programs")
[ -n "$programs" ] || { echo "the README has no table of programs"; exit 1; }
for p in $programs; do
  [ -e "$bin/$p" ] || { echo "the README lists $p, which the build does not make"; fail=1; }
done
variables=$(table "Environment variables" | sed 's/[= ].*//; s/…//')
[ -n "$variables" ] || { echo "the README has no table of environment variables"; exit 1; }
for v in $variables; do
  # QV_DRIVE_C stands for every drive letter: the sources build the name from QV_DRIVE_.
  pattern=$v
  case $v in QV_DRIVE_?) pattern=QV_DRIVE_ ;; esac
  grep -rqF -- "$pattern" "$src/host" "$src/engine" "$src/winrt" "$src/dosrt" "$src/compiler" \
    "$src/stub" 2>/dev/null || { echo "the README lists $v, which nothing reads"; fail=1; }
done
exit $fail
