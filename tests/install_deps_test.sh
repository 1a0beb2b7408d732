#!/bin/sh
# What each task of scripts/install-deps.sh installs: `make run` only what building and running
# need, `make test` that and the tests' tools, the other targets what they need.
#   install_deps_test.sh SOURCE_ROOT
script=$1/scripts/install-deps.sh
fail() {
  echo "install_deps_test: $*" >&2
  exit 1
}
list() { "$script" --for "$1" --list || fail "--for $1 --list failed"; }
has() { list "$1" | grep -qx "$2" || fail "--for $1 lacks $2"; }
lacks() { list "$1" | grep -qx "$2" && fail "--for $1 installs $2"; return 0; }

for package in g++ cmake libncurses-dev libcli11-dev nlohmann-json3-dev libcsv-dev; do
  for task in run test bench fuzz package; do has "$task" "$package"; done
done
for package in clang libclang-rt-14-dev lintian libbenchmark-dev tmux libgtest-dev tidy groff-base chromium; do
  lacks run "$package"
done
for package in libgtest-dev libgmock-dev tmux tidy python3-jsonschema python3-icalendar groff-base \
  man-db lintian chromium; do
  has test "$package"
done
lacks test clang
has run tzdata
has bench libbenchmark-dev
has fuzz clang
has fuzz libclang-rt-14-dev
has package dpkg-dev
[ "$("$script" --list)" = "$(list run)" ] || fail "no task is not the run task"
"$script" --for nothing --list 2>/dev/null && fail "an unknown task was taken"
exit 0
