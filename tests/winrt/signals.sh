#!/bin/sh
# SIGTERM, SIGHUP and Ctrl-C's SIGINT end a program of either runtime, headless, through its
# teardown: an open output file gets its Ctrl-Z after the complete lines and the cut one, and
# the exit status is 128 + the signal's number - while the program computes and while it
# waits for a key.
#   signals.sh BIN_DIR WORKDIR
set -u
bin=$1 work=$2
case $bin in /*) ;; *) bin=$(pwd)/$bin ;; esac
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 2
cp "$bin/qv152.stb" . || exit 2
head='OPEN "OUT.TXT" FOR OUTPUT AS #1
PRINT #1, "first line"
PRINT #1, "part";'
printf '%s\nSPIN:\nGOTO SPIN\n' "$head" >SPIN.BAS
printf '%s\nINPUT A$\n' "$head" >KEY.BAS
for p in SPIN KEY; do "$bin/qvr" $p.BAS >compile-$p.txt 2>&1 || { cat compile-$p.txt; exit 1; }; done
printf 'first line\r\npart\032' >expected.txt

# Keys come from a pipe that stays open and empty, so that the INPUT waits.
mkfifo keys || exit 2
exec 3<>keys
fail=0
for rt in qvrlib14 qvdos; do
for p in SPIN KEY; do
  for sig in TERM:15 HUP:1 INT:2; do
    number=${sig#*:} sig=${sig%:*}
    rm -f OUT.TXT run.out
    # The signals start at their default, not ignored as in a script's background job.
    QV_HEADLESS=1 PATH="$bin:$PATH" env --default-signal=INT,HUP \
      "$bin/$rt" ./$p.EXE $( [ $rt = qvrlib14 ] && echo + ) <keys >run.out 2>run.err &
    pid=$!
    # The file's bytes are written as they come; the console's output may wait in a buffer.
    i=0; while ! grep -q part OUT.TXT 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
    kill -$sig $pid
    wait $pid
    status=$?
    want=$((128 + number))
    [ $status -eq $want ] || { echo "--- $rt $p, SIG$sig: exit status $status, expected $want"; cat run.err; fail=1; }
    cmp -s expected.txt OUT.TXT || { echo "--- $rt $p, SIG$sig: OUT.TXT is not closed as CLOSE closes it:"; od -c OUT.TXT; fail=1; }
  done
done
done
exec 3>&-
exit $fail
