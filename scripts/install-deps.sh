#!/bin/sh
# Installs the Debian packages a task needs, only those that are missing, and says which.
#   install-deps.sh [--for run|test|bench|fuzz|package] [--list]
# run (the default): building and running the program (make run);
# test: that and what the tests need (make test, make sanitize);
# bench: building and the benchmarks (make bench);
# fuzz: the tests' packages and clang with its fuzzer runtime (make fuzz);
# package: building and the Debian packaging tools (make package).
# --list prints the task's packages, one a line, and installs nothing.
set -e
run="g++ cmake ninja-build make libncurses-dev libcli11-dev nlohmann-json3-dev libcsv-dev
libtomlplusplus-dev tzdata"
test="$run libgtest-dev libgmock-dev tmux tidy python3-jsonschema python3-icalendar groff-base
man-db lintian dpkg-dev chromium"
task=run
list=no
while [ $# -gt 0 ]; do
  case $1 in
    --for) task=${2-}; shift 2 || { echo "install-deps.sh: --for needs a task" >&2; exit 2; } ;;
    --list) list=yes; shift ;;
    *) echo "install-deps.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
case $task in
  run) packages=$run ;;
  test) packages=$test ;;
  bench) packages="$run libbenchmark-dev" ;;
  fuzz) packages="$test clang libclang-rt-14-dev" ;;
  package) packages="$run dpkg-dev" ;;
  *) echo "install-deps.sh: unknown task '$task' (run, test, bench, fuzz, package)" >&2; exit 2 ;;
esac
if [ "$list" = yes ]; then
  printf '%s\n' $packages
  exit 0
fi
missing=""
for p in $packages; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing missing packages:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y $missing
