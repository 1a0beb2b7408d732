#!/bin/sh
# Installs the Debian packages the build, the tests and the tools need,
# only those that are missing, and says which.
set -e
packages="g++ cmake ninja-build make libncurses-dev libgtest-dev libgmock-dev
libbenchmark-dev tmux clang libclang-rt-14-dev libcli11-dev nlohmann-json3-dev
libcsv-dev tidy python3-jsonschema lintian dpkg-dev"
missing=""
for p in $packages; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing missing packages:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y $missing
