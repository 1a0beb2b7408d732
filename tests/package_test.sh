#!/bin/sh
# Builds the Debian package as `make package` does and checks what it holds: the program, which
# runs from it, the manual page (the one of the sources), the changelog and copyright, the
# dependencies that the binary's libraries give, and lintian's verdict (no error or warning).
#   package_test.sh BUILD_DIR SOURCE_ROOT
build=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "package_test: $*" >&2
  exit 1
}
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -n 5 "$work/cpack.log")"
deb=$(ls "$work"/tabulon_*_*.deb 2>/dev/null)
[ -f "$deb" ] || fail "no tabulon_VERSION_ARCH.deb"

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$work/files"
printf '%s\n' ./usr/bin/tabulon ./usr/share/doc/tabulon/changelog.gz \
  ./usr/share/doc/tabulon/copyright ./usr/share/man/man1/tabulon.1.gz | cmp -s - "$work/files" ||
  fail "the package holds: $(cat "$work/files")"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libncursesw6 libcsv3; do
  echo "$depends" | grep -q "\\b$library\\b" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = tabulon ] || fail "the package is not named tabulon"
[ "$(dpkg-deb -f "$deb" Recommends)" = tzdata ] || fail "Recommends is not tzdata"

dpkg-deb -x "$deb" "$work/root"
[ "$("$work/root/usr/bin/tabulon" --version)" = "Tabulon 1.0s" ] || fail "the packaged binary"
gzip -dc "$work/root/usr/share/man/man1/tabulon.1.gz" | cmp -s - "$root/tabulon.1" ||
  fail "the packaged manual page is not tabulon.1"

if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 ||
    fail "lintian: $(grep -v 'root privileges' "$work/lintian")"
fi
exit 0
