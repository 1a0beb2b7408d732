#!/bin/sh
# The command-line actions check their output to the end: each of them, written to a full disk
# or to a closed standard output, gives one line on stderr and exit status 1. On a terminal,
# --report shows the control characters of a league's texts as code page 437 glyphs in a UTF-8
# locale and as "?" otherwise, so none of them reaches the terminal.
#   commandline_output_e2e.sh TABULON TESTDATA
. "$(dirname "$0")/tmuxterminal.sh"

tabulon=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
testdata=$(cd "$2" && pwd)
cd "$testdata" || fail "no test data"

# expect_failure NAME CAUSE ARGUMENTS...: runs the program with standard output redirected by
# the shell words in CAUSE and expects status 1 and the one line for the failed output.
expect_failure() {
  name=$1
  cause=$2
  shift 2
  eval "\"\$tabulon\" \"\$@\" $cause 2>'$work/err'"
  status=$?
  [ "$status" -eq 1 ] || fail "$name $cause: exit status $status, expected 1"
  # The league's texts with control bytes are told of too, a line each, before the failure.
  lines=$(grep -vc ' holds a control character$' "$work/err")
  [ "$lines" -eq 1 ] || fail "$name $cause: $lines lines on stderr, expected 1"
  grep -q '^tabulon: cannot write to standard output: ' "$work/err" ||
    fail "$name $cause: stderr says $(cat "$work/err")"
}

for cause in '>/dev/full' '>&-'; do
  expect_failure report "$cause" --report standings CONTROL
  expect_failure check "$cause" --check CONTROL
  expect_failure calendar "$cause" --export ics CONTROL
  expect_failure help "$cause" --help
  expect_failure version "$cause" --version
done
"$tabulon" --frobnicate 2>/dev/full
status=$?
[ "$status" -eq 1 ] || fail "usage 2>/dev/full: exit status $status, expected 1"

# Written to a file or a pipe, the report keeps its bytes.
"$tabulon" --report teamlist CONTROL | grep -q "$(printf 'Ha\033\\[2Jwks\007')" ||
  fail "the report through a pipe lost its bytes"

# On a terminal: the program's report, then a marker once it has exited.
tmux -L "$socket" -f /dev/null new-session -d -s e2e -x 100 -y 25 "sh" || fail "tmux cannot start"
keys "cd '$testdata'; clear; LC_ALL=C.UTF-8 '$tabulon' --report teamlist CONTROL; printf '%s-%s\\n' done utf8" Enter
shows 'done-utf8'
shows '1 - Ha←[2Jwks•'
shows 'City⌂League'
keys "clear; LC_ALL=C '$tabulon' --report teamlist CONTROL; printf '%s-%s\\n' done ascii" Enter
shows 'done-ascii'
shows '1 - Ha?[2Jwks?'
shows 'City?League'
exit 0
