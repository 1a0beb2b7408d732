#!/bin/sh
# File errors and a second writer on the real program in a tmux terminal: Save onto a read-only
# league file and Save As into a read-only folder name the file and the reason and keep the
# league as it was (open, modified, under its old name); a second Tabulon saving the same file
# makes the next Save ask before overwriting it, Cancel keeps the other program's file.
# The superuser's writes are not stopped by permissions, so as root the programs run as user
# nobody (setpriv); without setpriv the test is skipped.
#   file_errors_e2e.sh TABULON TESTDATA
set -u

. "$(dirname "$0")/tmuxterminal.sh"

tabulon=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
testdata=$(cd "$2" && pwd)

as_user=""
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null 2>&1 || exit 77
  as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi

cp "$testdata/VALLEY.LGE" "$work/VALLEY.LGE"
mkdir "$work/ro"
chmod 755 "$work"
if [ -n "$as_user" ]; then chown 65534:65534 "$work" "$work/VALLEY.LGE"; fi
chmod 444 "$work/VALLEY.LGE"
chmod 555 "$work/ro"

# run_tabulon SESSION: the program on VALLEY in a new 80x25 terminal of that name.
run_tabulon() {
  tmux -L "$socket" -f /dev/null new-session -d -s "$1" -x 80 -y 25 \
    "cd '$work' && TERM=xterm-256color LC_ALL=C.UTF-8 $as_user '$tabulon' VALLEY; echo \$? > '$work/status-$1'" ||
    fail "tmux cannot start"
}

rename_league() {
  keys M-l
  shows 'Modify Division'
  keys n
  shows '═ League Name ═'
  type_text "$1"
  keys Enter
  hides '═ League Name ═'
}

run_tabulon e2e
shows 'Version 1.0s'
keys Enter
shows '[ VALLEY ]'
rename_league Ours

# Save onto the read-only file: refused, the file as it was.
keys F2
shows 'Error Closing File ...'
shows 'is read-only'
keys Enter
hides 'Error Closing File ...'
grep -q '^L Valley League|' "$work/VALLEY.LGE" || fail "the read-only file was written"

# Save As into the read-only folder: the system's reason, and the league keeps its old name.
keys M-f
shows 'Save As'
keys a
shows 'File Information'
type_text ro/NEW
keys Enter
shows 'Error Closing File ...'
shows 'ro/NEW.LGE'
shows 'Permission denied'
keys Enter
hides 'Error Closing File ...'
shows '[ VALLEY ]'
[ -z "$(ls -A "$work/ro")" ] || fail "something was written into the read-only folder"

# A second Tabulon saves the same file.
chmod 644 "$work/VALLEY.LGE"
run_tabulon second
second_screen() { tmux -L "$socket" capture-pane -p -t second 2>/dev/null; }
second_keys() { tmux -L "$socket" send-keys -t second "$@"; }
wait_for "second_screen | grep -qF 'Version 1.0s'" "the second program to start"
second_keys Enter
wait_for "second_screen | grep -qF '[ VALLEY ]'" "the second program to open VALLEY"
second_keys M-l
wait_for "second_screen | grep -qF 'Modify Division'" "the second program's League menu"
second_keys n
wait_for "second_screen | grep -qF '═ League Name ═'" "the second program's League Name dialog"
tmux -L "$socket" send-keys -t second -l -- Theirs
second_keys Enter F2 M-x
wait_for "[ -s '$work/status-second' ]" "the second program to end"
grep -q '^L Theirs|' "$work/VALLEY.LGE" || fail "the second program did not save"

# The first program's Save now asks; Cancel keeps the second program's file and the changes.
keys F2
shows 'Was Changed By Another Program ...'
shows 'Overwrite?'
keys Escape
hides 'Was Changed By Another Program ...'
grep -q '^L Theirs|' "$work/VALLEY.LGE" || fail "Cancel overwrote the other program's file"
keys F2
shows 'Was Changed By Another Program ...'
keys Enter
hides 'Was Changed By Another Program ...'
wait_for "grep -q '^L Ours|' '$work/VALLEY.LGE'" "OK to write the league"

# Saved, the league quits without a question.
keys M-x
wait_for "[ -s '$work/status-e2e' ]" "the program to end"
[ "$(cat "$work/status-e2e")" = 0 ] || fail "exit status $(cat "$work/status-e2e")"
exit 0
