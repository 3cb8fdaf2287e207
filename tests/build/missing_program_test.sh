#!/bin/sh
# A program the build lists whose main source is missing stops the configure step with a
# message naming it, instead of being left out without a word.
#   missing_program_test.sh SOURCE_DIR WORKDIR
set -u
src=$1 work=$2
rm -rf "$work" && mkdir -p "$work/project" || exit 2
cat >"$work/project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(probe LANGUAGES CXX)
include("$src/cmake/QvTargets.cmake")
qv_program(qvnothing nothing/qvnothing_main.cc)
CMAKE
if cmake -S "$work/project" -B "$work/build" >"$work/configure.txt" 2>&1; then
  echo "the configure step accepted a program without its main source:"; cat "$work/configure.txt"
  exit 1
fi
grep -q "program qvnothing: its main source nothing/qvnothing_main.cc does not exist" \
  "$work/configure.txt" || { echo "the configure step failed without naming the program:"; cat "$work/configure.txt"; exit 1; }
exit 0
