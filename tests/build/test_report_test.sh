#!/bin/sh
# scripts/run-tests on a suite of three tests: the failed one is shown in full, the passed one
# only in the count, the skipped one with the reason it printed; the status is ctest's.
#   test_report_test.sh SOURCE_DIR WORKDIR
set -u
src=$1 work=$2
rm -rf "$work" && mkdir -p "$work/project" || exit 2
cat >"$work/project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(probe NONE)
enable_testing()
add_test(NAME quiet_pass COMMAND sh -c "echo PASS-OUTPUT")
add_test(NAME loud_fail COMMAND sh -c "echo first line of the failure; echo second line; exit 1")
add_test(NAME needs_tool COMMAND sh -c "echo frobnicator is not installed; exit 77")
set_tests_properties(needs_tool PROPERTIES SKIP_RETURN_CODE 77)
CMAKE
cmake -S "$work/project" -B "$work/build" >/dev/null 2>&1 || { echo "the probe does not configure"; exit 2; }
"$src/scripts/run-tests" "$work/build" >"$work/report.txt" 2>&1
status=$?
fail=0
check() {  # check WHAT grep-arguments...: the report must (or with !, must not) match
  what=$1; shift
  if [ "$1" = "!" ]; then shift; grep -q "$@" "$work/report.txt" && { echo "the report shows $what"; fail=1; }
  else grep -q "$@" "$work/report.txt" || { echo "the report lacks $what"; fail=1; }
  fi
}
[ $status -ne 0 ] || { echo "a suite with a failure reported status 0"; fail=1; }
check "the failure's output" -F "second line"
check "the summary" -F "tests failed out of 3"
check "the skip's reason" -F "needs_tool: frobnicator is not installed"
check "the passing test" ! -E "quiet_pass|PASS-OUTPUT"
[ $fail -eq 0 ] || { echo "--- the report:"; cat "$work/report.txt"; }
exit $fail
