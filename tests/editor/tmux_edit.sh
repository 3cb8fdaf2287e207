#!/bin/sh
# The editor in a real terminal (tmux): a program is typed, the File menu saves it, a compile
# with an error fills the error list, F6 and Enter go to the line, the fix is typed, Make >
# Run compiles and runs the program on the terminal, and Enter comes back to the editor;
# File > Exit ends the editor.
#   tmux_edit.sh BIN_DIR WORKDIR          (exit 77 when tmux is missing)
BIN=$1 RUN=$2
case $BIN in /*) ;; *) BIN=$(pwd)/$BIN ;; esac
rm -rf "$RUN"
. "$(cd "$(dirname "$0")" && pwd)/../terminal/tmux_lib.sh"
cp "$BIN/qv152.stb" "$RUN/" || exit 2
# The broadcast's sockets in a short path (a socket's name has room for about 100 bytes).
runtime=$(mktemp -d /tmp/qvre-XXXXXX) || exit 2
trap 'rm -rf "$runtime"; cleanup' EXIT

start env XDG_RUNTIME_DIR="$runtime" PATH="$BIN:\$PATH" "$BIN/qvre" --terminal prog.bas
wait_for "version 1.52" || exit 1
keys Enter
wait_for "F10 Menu" || exit 1
keys -l 'PRINT "HELLO"'
keys Enter
keys -l 'PRINT LEFT$("AB", 1'
keys F10
wait_for "Save As" || exit 1
keys Down Down Down Enter
wait_for "Line 2" || exit 1
i=0; while [ ! -s "$RUN/prog.bas" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
printf 'PRINT "HELLO"\r\nPRINT LEFT$("AB", 1\r\n' | cmp -s - "$RUN/prog.bas" ||
  { echo "FAIL: File > Save wrote:"; od -c "$RUN/prog.bas"; FAILURES=$((FAILURES + 1)); }

keys M-m
wait_for "Compile" || exit 1
keys c
wait_for "Warnings," || exit 1
keys Enter
wait_for "Mismatched parenthesis" || exit 1
keys F6
wait_for "Enter go" || exit 1
keys Down Enter End
keys -l ')'
wait_for 'PRINT LEFT$("AB", 1)' || exit 1
keys M-m
wait_for "Run" || exit 1
keys r
wait_for "Press Enter to return" || exit 1
expect_line "^HELLO"
keys Enter
wait_for "F10 Menu" || exit 1
keys Enter
keys M-f
wait_for "Exit" || exit 1
keys e
wait_for "EXIT 0" || exit 1
printf 'PRINT "HELLO"\r\nPRINT LEFT$("AB", 1)\r\n' | cmp -s - "$RUN/prog.bas" ||
  { echo "FAIL: the fixed program was not saved:"; od -c "$RUN/prog.bas"; FAILURES=$((FAILURES + 1)); }
[ -f "$RUN/prog.EXE" ] || { echo "FAIL: Make > Run made no prog.EXE"; FAILURES=$((FAILURES + 1)); }
exit $FAILURES
