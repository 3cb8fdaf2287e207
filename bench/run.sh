#!/usr/bin/env bash
# Runs the six benchmark jobs side by side: our compiler and both runtimes (stream mode,
# stdout to /dev/null), the peer interpreters that are installed (yabasic, brandy; bwbasic
# only with PEERS_SLOW=1) and the C versions. Checks every CHECKSUM and prints, per job, the
# median wall seconds and our ratio to the fastest peer and to C.
#
# Usage: bench/run.sh [S|L]        tier S = the counts in the files, L (default) = large counts
# Env:   BENCHES="01_intloop ..."  a subset;  RUNS=n  paired rounds (default 3)
#        STAT=min  the fastest round of each instead of the median: on a shared host whose
#                  speed wanders (other machines' load), the least disturbed run
# Peers: apt-get install yabasic brandy hyperfine (scripts/setup tries them; all optional). The
# first line says which peers were found.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
TOP=$(dirname "$HERE")
BIN=${BIN:-$TOP/build/bin}
TIER=${1:-L}
RUNS=${RUNS:-3}
STAT=${STAT:-median}
case $STAT in median | min) ;; *) echo "STAT is median or min, not '$STAT'" >&2; exit 2 ;; esac
BENCHES=${BENCHES:-"01_intloop 02_float 03_sieve 04_strings 05_calls 06_print"}
declare -A NR_L=([01_intloop]=1000 [02_float]=150 [03_sieve]=1000 [04_strings]=20000
                 [05_calls]=200 [06_print]=1000000)
WORK=$(mktemp -d /tmp/qvbench.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy QV_HEADLESS=1

have() { command -v "$1" >/dev/null 2>&1; }
scale() { sed -E "s/^(([0-9]+ +)?(NR|nr)[%&]? *= *)[0-9]+ *$/\1$3/" "$1" >"$2"; }
checksum() { grep -a -o -E 'CHECKSUM *-?[0-9]+' | tail -1 | grep -o -E -- '-?[0-9]+$' || echo none; }

# Wall seconds of one run of a command line, stdout to /dev/null.
once() {
  local s e
  s=$(date +%s%N); bash -c "$1" </dev/null >/dev/null 2>&1 || true; e=$(date +%s%N)
  echo $(( (e - s) / 1000 ))
}
median() { sort -n | awk '{a[NR]=$1} END {printf "%.4f", a[int((NR+1)/2)]/1e6}'; }
min() { sort -n | awk 'NR == 1 {printf "%.4f", $1/1e6}'; }
ratio() { awk "BEGIN{printf \"%.1f\", $1 / $2}"; }

found="" absent=""
for p in yabasic brandy; do
  if have "$p"; then found="$found $p"; else absent="$absent $p"; fi
done
echo "Peers found:${found:- none}${absent:+ (not installed:$absent; apt-get install$absent)}"
printf '%-11s %8s %9s %9s %9s %9s | %7s %9s %8s  %s\n' job C yabasic brandy qvdos qvrlib14 \
  qvdos qvrlib14 "ours/C" checksums
for b in $BENCHES; do
  src=$HERE/$b d=$WORK/$b
  mkdir -p "$d"
  nr=$(sed -n -E 's/^#define NR ([0-9]+).*/\1/p' "$src/c.c")
  [ "$TIER" = L ] && nr=${NR_L[$b]}
  for f in yabasic.yab brandy.bbc bwbasic.bas quorvel.bas; do scale "$src/$f" "$d/$f" "$nr"; done
  gcc -O2 -DNR="$nr" -o "$d/c.bin" "$src/c.c" -lm
  # Our untyped variables are singles: where single precision changes the result, ours is
  # checked against the C program in single precision, the peers against the double one.
  single=$src/c.c; [ -f "$src/c_single.c" ] && single=$src/c_single.c
  gcc -O2 -DNR="$nr" -o "$d/c_single.bin" "$single" -lm
  (cd "$d" && cp "$BIN/qv152.stb" . && "$BIN/qvr" quorvel.bas >compile.txt) ||
    { echo "$b: compile failed"; cat "$d/compile.txt"; continue; }
  declare -A CMD=([C]="$d/c.bin" [qvdos]="$BIN/qvdos $d/quorvel.EXE"
                  [qvrlib14]="$BIN/qvrlib14 $d/quorvel.EXE+")
  have yabasic && CMD[yabasic]="yabasic $d/yabasic.yab"
  have brandy && CMD[brandy]="brandy -quit $d/brandy.bbc"
  want=$(${CMD[C]} | checksum)
  want_single=$("$d/c_single.bin" | checksum)
  declare -A T=() RAW=()
  sums=""
  run=()
  for p in C yabasic brandy qvdos qvrlib14; do
    [ -n "${CMD[$p]:-}" ] || { T[$p]="-"; continue; }
    got=$(bash -c "${CMD[$p]}" </dev/null 2>/dev/null | checksum)
    expect=$want; case $p in qv*) expect=$want_single ;; esac
    [ "$got" = "$expect" ] || sums="$sums $p:$got!"
    run+=("$p")
  done
  # Paired runs: each round times every command once, so a machine that slows down for a
  # while slows all of them alike.
  for _ in $(seq "$RUNS"); do
    for p in "${run[@]}"; do RAW[$p]="${RAW[$p]:-} $(once "${CMD[$p]}")"; done
  done
  for p in "${run[@]}"; do T[$p]=$(printf '%s\n' ${RAW[$p]} | "$STAT"); done
  peer=""
  for p in yabasic brandy; do
    [ "${T[$p]}" = "-" ] && continue
    if [ -z "$peer" ] || awk "BEGIN{exit !(${T[$p]} < $peer)}"; then peer=${T[$p]}; fi
  done
  ours=${T[qvdos]}
  awk "BEGIN{exit !(${T[qvrlib14]} > $ours)}" && ours=${T[qvrlib14]}
  xd="-" xw="-"
  [ -n "$peer" ] && xd=$(ratio "$peer" "${T[qvdos]}") && xw=$(ratio "$peer" "${T[qvrlib14]}")
  xc=$(ratio "$ours" "${T[C]}")
  printf '%-11s %8s %9s %9s %9s %9s | %6sx %8sx %7sx  %s\n' "$b" "${T[C]}" "${T[yabasic]}" \
    "${T[brandy]}" "${T[qvdos]}" "${T[qvrlib14]}" "$xd" "$xw" "$xc" "${sums:-agree ($want)}"
  unset CMD T
done
what="Median"; [ "$STAT" = min ] && what="Fastest"
echo "$what wall seconds of $RUNS paired runs at tier $TIER. After the bar: how many times faster each runtime"
echo "is than the fastest peer (target 5 or more), and the slower of the two against C (stretch: 20 or less)."
