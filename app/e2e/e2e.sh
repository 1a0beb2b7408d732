#!/bin/sh
# End-to-end run of the real program in a real terminal: tmux gives it an 80x25 screen, this
# script types at it and reads the screen and the files it writes.
#   e2e.sh TABULON TESTDATA
# Exit status 0 when every step did what it should, 77 when tmux is missing (ctest skips).
set -u

tabulon=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
testdata=$(cd "$2" && pwd)
command -v tmux >/dev/null 2>&1 || exit 77

work=$(mktemp -d)
socket="tabulon-e2e-$$"
cleanup() {
  tmux -L "$socket" kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "e2e: $1" >&2
  echo "--- screen:" >&2
  tmux -L "$socket" capture-pane -p -t e2e >&2 2>/dev/null
  exit 1
}

# Waits up to 10 s for a shell condition.
wait_for() {
  tries=0
  while ! eval "$1"; do
    tries=$((tries + 1))
    [ "$tries" -gt 100 ] && fail "timed out waiting for: $2"
    sleep 0.1
  done
}

screen_has() {
  tmux -L "$socket" capture-pane -p -t e2e 2>/dev/null | grep -qF -- "$1"
}

keys() {
  tmux -L "$socket" send-keys -t e2e "$@"
}

cp "$testdata/RIVER.LGE" "$work/RIVER.LGE"

tmux -L "$socket" -f /dev/null new-session -d -s e2e -x 80 -y 25 \
  "cd '$work' && LC_ALL=C.UTF-8 TABULON_PRINTER='$work/PRINTER' '$tabulon'; echo \$? > '$work/status'" ||
  fail "tmux cannot start"

wait_for "screen_has 'Version 1.0s'" "the Version box"
screen_has 'T A B U L O N' || fail "the Version box lacks its title line"
screen_has 'Alt-X Exit  F10 Menu  F2 Save  F3 Close  F4 DOS  F5 Zoom  F6 Next' ||
  fail "the status line is not as expected"
keys Enter
wait_for "! screen_has 'Version 1.0s'" "the Version box to close"

# File > Open RIVER
keys M-f
wait_for "screen_has 'DOS Shell'" "the File menu"
keys o
wait_for "screen_has 'File Information'" "the File Information dialog"
keys R I V E R Enter
wait_for "screen_has '[ RIVER ]'" "the title view to name RIVER"

# Display > File > Standings into STAND.TXT
keys M-d
wait_for "screen_has 'Version'" "the Display menu"
keys f
wait_for "screen_has 'Team Record'" "the File sub-menu"
keys s
wait_for "screen_has 'File Information'" "the report's File Information dialog"
keys S T A N D Enter
wait_for "[ -f '$work/STAND.TXT' ]" "STAND.TXT"
cmp -s "$work/STAND.TXT" "$testdata/RIVER-standings.TXT" ||
  fail "STAND.TXT differs from the expected report file"

# Display > Print > Standings, through TABULON_PRINTER
keys M-d
wait_for "screen_has 'Version'" "the Display menu"
keys p
wait_for "screen_has 'Form Feed'" "the Print sub-menu"
keys s
wait_for "[ -s '$work/PRINTER' ]" "the printer output"
tr -d '\r' < "$testdata/RIVER-standings.TXT" | awk '{ printf "%s\n\r", $0 }' > "$work/expected-printer"
wait_for "cmp -s '$work/PRINTER' '$work/expected-printer'" "the printer to receive LF CR lines"

# File > Save As COPY: the same bytes as the file that was opened
keys M-f
wait_for "screen_has 'DOS Shell'" "the File menu"
keys a
wait_for "screen_has 'File Information'" "the Save As dialog"
keys C O P Y Enter
wait_for "[ -f '$work/COPY.LGE' ]" "COPY.LGE"
wait_for "screen_has '[ COPY ]'" "the title view to name COPY"
cmp -s "$work/COPY.LGE" "$work/RIVER.LGE" || fail "COPY.LGE differs from RIVER.LGE"

# Alt-X ends the program: nothing was changed, so nothing is asked.
keys M-x
wait_for "[ -f '$work/status' ]" "the program to end"
[ "$(cat "$work/status")" = 0 ] || fail "the program ended with status $(cat "$work/status")"
echo "e2e: all steps passed"
