#!/bin/sh
# The DOS graphics demo of examples/ compiled and run headless: it draws, turns its wheel by
# the colour registers and waits for a key; with stdin ended its picture is dumped and must be
# the golden one.
#   example_graphics.sh BIN_DIR SOURCE_ROOT WORKDIR
set -u
bin=$1 top=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 2
cp "$top/examples/dosgraphics.bas" . && cp "$bin/qv152.stb" . || exit 2
"$bin/qvr" dosgraphics.bas >compile.txt 2>&1 || { cat compile.txt; exit 1; }
QV_HEADLESS=1 QV_SCREEN_DUMP="$work/screen.png" "$bin/qvdos" ./dosgraphics.EXE </dev/null \
  >out.txt 2>err.txt
status=$?
[ "$status" = 0 ] || { echo "status $status"; cat out.txt err.txt; exit 1; }
[ ! -s err.txt ] || { echo "stderr is not empty:"; cat err.txt; exit 1; }
cmp -s screen.png "$top/tests/dosrt/dosgraphics.png" ||
  { echo "the picture differs from tests/dosrt/dosgraphics.png (see $work/screen.png)"; exit 1; }
echo "the demo's picture as expected"
