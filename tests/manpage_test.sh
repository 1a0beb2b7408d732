#!/bin/sh
# The manual page as groff and man check it: no warning of either (groff -ww, man --warnings),
# and every option of the command line an entry of its own in OPTIONS (its name at the start of
# an indented tag line, not run into the paragraph before).
#   manpage_test.sh SOURCE_ROOT
page=$1/tabulon.1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "manpage_test: $*" >&2
  exit 1
}
command -v groff >/dev/null && command -v man >/dev/null || fail "groff or man missing (make test installs them)"
groff -ww -man -z "$page" >"$work/groff" 2>&1
[ -s "$work/groff" ] && fail "groff warns: $(cat "$work/groff")"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$work/page" 2>"$work/man"
[ -s "$work/man" ] && fail "man warns: $(cat "$work/man")"
for option in report check format encoding export team publish today logo import-teams import-games \
  dry-run generate free-slots after count postpone location delete-games from unplayed help \
  version; do
  grep -q -- "^       --$option\( \|$\)" "$work/page" || fail "--$option has no entry of its own"
done
exit 0
