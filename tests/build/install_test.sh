#!/bin/sh
# make install into a fresh prefix: the programs, the stub in share/quorvel, the man pages
# (which format without a warning), and an installed qvr that finds its stub and its runtime
# from any directory.
#   install_test.sh BUILD_DIR WORKDIR
set -u
build=$1 work=$2
rm -rf "$work" && mkdir -p "$work/prefix" "$work/elsewhere" || exit 2
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.txt" 2>&1 || { cat "$work/install.txt"; exit 1; }
fail=0
for f in bin/qvr bin/qvdos bin/qvrlib14 bin/qvdis share/quorvel/qv152.stb \
         share/man/man1/qvr.1 share/man/man1/qvdos.1 share/man/man1/qvrlib14.1 share/man/man1/qvdis.1 \
         share/quorvel/editors/vim/syntax/quorvel.vim share/quorvel/editors/textmate/quorvel.tmLanguage.json; do
  [ -e "$prefix/$f" ] || { echo "--- not installed: $f"; fail=1; }
done
for page in "$prefix"/share/man/man1/*.1; do
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || { echo "--- $page: $warnings"; fail=1; }
done
# No stub in the working directory and no build directory on PATH: only the installed files.
cd "$work/elsewhere" || exit 2
printf 'PRINT "installed"; 6 * 7\n' >HELLO.BAS
PATH=/usr/bin:/bin QV_HEADLESS=1 "$prefix/bin/qvr" --run --dos HELLO.BAS </dev/null >run.txt 2>&1
status=$?
if [ $status -ne 0 ] || [ "$(cat run.txt)" != "installed 42 " ]; then
  echo "--- the installed qvr --run (status $status):"; cat run.txt; fail=1
fi
[ -x HELLO.EXE ] || { echo "--- no executable HELLO.EXE"; fail=1; }
exit $fail
