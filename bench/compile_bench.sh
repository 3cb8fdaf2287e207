#!/bin/sh
# Compiles a generated 30,000-line program with qvr and prints the lines compiled per second.
#   bench/compile_bench.sh [BIN_DIR]      (default: build/bin)
# The program mixes the statements of ordinary programs: assignments with arithmetic and
# string functions, PRINT, DO loops, GOSUB and CALL, single-line IFs, FOR loops and comments.
# Its code is far larger than the 64 KB a program can address, so the compile reports that
# once ("Executable file not made") and goes on to the last line: the time covers all of them.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$top/build/bin}
[ -x "$bin/qvr" ] || { echo "qvr not found in $bin (build first)"; exit 2; }
bin=$(cd "$bin" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lines=30000
awk -v n=$lines 'BEGIN {
  print "DECLARE FUNCTION AREA(W, H)"
  for (i = 1; i <= n - 12; i++) {
    k = i % 12
    if (k == 0) print "A = B + C * D - E / F"
    else if (k == 1) print "PRINT A; B$; C, D"
    else if (k == 2) print "X$ = LEFT$(Y$, N) + MID$(Z$, N, M) + CHR$(K%)"
    else if (k == 3) print "DO WHILE A < B: A = A + C: LOOP"
    else if (k == 4) print "GOSUB WORK"
    else if (k == 5) print "CALL PROC(A, B$, C%)"
    else if (k == 6) print "\x27 a comment that the compiler reads and drops"
    else if (k == 7) print "R = AREA(W, H) + SQR(A * A + B * B)"
    else if (k == 8 && i % 240 == 8) print "IF A > B THEN C = D ELSE C = E"
    else if (k == 9 && i % 240 == 9) print "FOR I% = J% TO K%: S = S + I%: NEXT"
    else if (k == 10) print "Q% = (P% + R%) MOD S%"
    else print "T = T + U"
  }
  print "STOP"
  print "WORK: V = V + 1"
  print "RETURN"
  print "SUB PROC(P, Q$, R%)"
  print "  P = P + R%"
  print "END SUB"
  print "FUNCTION AREA(W, H)"
  print "  AREA = W * H"
  print "END FUNCTION"
}' > "$work/BIG.BAS"
cp "$bin/qv152.stb" "$work/" 2>/dev/null || true
cd "$work"
count=$(wc -l < BIG.BAS)
start=$(date +%s%N)
"$bin/qvr" BIG.BAS > compile.txt || true
end=$(date +%s%N)
ns=$((end - start))
[ "$ns" -gt 0 ] || ns=1
echo "compiled $count lines in $((ns / 1000000)) ms: $((count * 1000000000 / ns)) lines per second"
sed -n 2p compile.txt
