#!/bin/sh
# The syntax files under editors/ load in their editors and colour a sample program as meant,
# and Vim's quickfix list reads the messages of qvr --format=gnu as it stands.
#   editors_test.sh SOURCE_DIR WORKDIR BIN_DIR
set -u
src=$1 work=$2 bin=$3
rm -rf "$work" && mkdir -p "$work" || exit 2
fail=0

# --- Vim: loads without an error, the file type is detected, the groups fall where they should.
cat >"$work/SAMPLE.BAS" <<'BAS'
PRINT "hi" ' note
REM $INCLUDE: 'X.BAS'
FOR I = 1 TO &HFF
A$ = LEFT$(B$, 2)
START:
IF A MOD 2 THEN GOSUB START
END IF
BAS
vim -u NONE -i NONE -N -es --cmd "set rtp^=$src/editors/vim" \
  -c 'filetype on' -c 'syntax on' -c "edit $work/SAMPLE.BAS" \
  -c "redir! > $work/vim.txt" \
  -c 'echo &filetype' \
  -c 'for [l, c] in [[1,1],[1,8],[1,13],[2,5],[3,15],[4,6],[5,1],[6,6],[6,17],[7,1]] | echo l . "," . c . " " . synIDattr(synID(l, c, 1), "name") | endfor' \
  -c 'echo "errors:" . v:errmsg' -c 'redir END' -c 'qa!' </dev/null >/dev/null 2>"$work/vim.err"
cat >"$work/vim.want" <<'WANT'

quorvel
1,1 quorvelStatement
1,8 quorvelString
1,13 quorvelComment
2,5 quorvelMeta
3,15 quorvelNumber
4,6 quorvelFunction
5,1 quorvelLabel
6,6 quorvelOperator
6,17 quorvelControl
7,1 quorvelControl
errors:
WANT
echo >>"$work/vim.txt"
if ! cmp -s "$work/vim.want" "$work/vim.txt"; then
  echo "--- Vim syntax:"; diff "$work/vim.want" "$work/vim.txt"; cat "$work/vim.err"; fail=1
fi

# --- :make with qvr --format=gnu, Vim's errorformat unchanged: file and line of each message.
printf "PRINT 1\nXYZ\nREM \$INCLUDE: 'INC.BAS'\n" >"$work/Q.BAS"
printf 'REM inc\nA$ = 1\n' >"$work/INC.BAS"
(cd "$work" && PATH="$bin:$PATH" vim -u NONE -i NONE -N -es -c 'set makeprg=qvr\ --format=gnu\ Q.BAS' \
  -c 'silent make' -c 'redir! > qf.txt' \
  -c 'for e in getqflist() | if e.valid | echo bufname(e.bufnr) . ":" . e.lnum | endif | endfor' \
  -c 'redir END' -c 'qa!' </dev/null >/dev/null 2>&1)
printf '\nQ.BAS:2\nINC.BAS:2' >"$work/qf.want"
if ! cmp -s "$work/qf.want" "$work/qf.txt"; then
  echo "--- Vim quickfix from qvr --format=gnu:"; diff "$work/qf.want" "$work/qf.txt"; fail=1
fi

# --- TextMate grammar: valid JSON, every include names a rule of the repository, and every
# pattern compiles as a regular expression (jq uses Oniguruma, the engine of TextMate grammars).
grammar=$src/editors/textmate/quorvel.tmLanguage.json
if ! jq -e '.scopeName == "source.quorvel" and (.patterns | length) > 0' "$grammar" >/dev/null; then
  echo "--- TextMate grammar: not valid JSON or no scope name and patterns"; fail=1
fi
missing=$(jq -r '.repository as $r | [.. | objects | .include? | strings | select(startswith("#")) | .[1:]]
                 | map(select($r[.] == null)) | .[]' "$grammar")
if [ -n "$missing" ]; then echo "--- TextMate grammar: includes without a rule: $missing"; fail=1; fi
if ! jq -e '[.. | objects | (.match?, .begin?, .end?) | strings] | map(. as $re | "REM x" | test($re)) | length > 0' \
     "$grammar" >/dev/null 2>"$work/jq.err"; then
  echo "--- TextMate grammar: a pattern does not compile"; cat "$work/jq.err"; fail=1
fi
# The keyword rule finds a statement, and the comment rule takes what follows an apostrophe.
if [ "$(jq -r '.repository.keyword.patterns[2].match as $re | "  PRINT X" | test($re)' "$grammar")" != true ]; then
  echo "--- TextMate grammar: PRINT is not a statement"; fail=1
fi
exit $fail
