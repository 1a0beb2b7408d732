#!/bin/sh
# A newcomer's first steps in the real program in a tmux terminal: `tabulon NEW` for a league
# file that does not exist starts a new league that F2 writes; F1 shows the help; a terminal made
# too small says so and takes no key, and everything comes back when it is large again; with no
# league open the desktop says how to begin; `tabulon spring24` opens SPRING24.LGE.
#   newcomer_e2e.sh TABULON TESTDATA
# Exit status 0 when every step did what it should, 77 when tmux is missing (ctest skips).
set -u

. "$(dirname "$0")/tmuxterminal.sh"

start_tabulon "$1" "$2" NEW
shows 'Version 1.0s'
keys Enter
shows '[ NEW ]'
screen_has 'No Such File' && fail "a missing league file gave an error"
screen_has 'No league is open.' && fail "the hint shows with a league open"
[ -e "$work/NEW.LGE" ] && fail "NEW.LGE was written before the first Save"

keys F2
printf 'L |\r\nE' > "$work/expected-new"
wait_for "cmp -s '$work/NEW.LGE' '$work/expected-new'" "F2 to write the empty league NEW.LGE"

# F1: the help window over the desktop; F3 closes it.
keys F1
shows 'Tabulon keeps the records of one sports league'
shows '═ Help ═'
keys F3
hides '═ Help ═'

# Too small: one notice, no key taken (Alt-X would end the program).
resize 60 20
shows 'Terminal Too Small ...'
shows 'Needed 80 x 23'
shows 'Now 60 x 20'
screen_has '[ NEW ]' && fail "the menu bar shows beside the notice"
keys M-x
resize 80 25
shows '[ NEW ]'
hides 'Terminal Too Small'
[ -f "$work/status" ] && fail "a key was taken while the terminal was too small"

# File > New, cancelled at the name: no league is open, and the desktop says how to begin.
keys M-f
shows 'DOS Shell'
keys n
shows 'File Information'
keys Escape
shows 'No league is open.'
shows 'File > New (Alt-F N) starts a new league.'
shows 'F1 shows the help.'
keys M-x
wait_for "[ -f '$work/status' ]" "the program to end"
[ "$(cat "$work/status")" = 0 ] || fail "the program ended with status $(cat "$work/status")"

# A name in another case than its file's.
tmux -L "$socket" kill-server >/dev/null 2>&1
rm -f "$work/status"
cp "$2/CITY.LGE" "$work/SPRING24.LGE"
start_tabulon "$1" "$2" spring24
shows 'Version 1.0s'
keys Enter
shows '[ SPRING24 ]'
screen_has 'No Such File' && fail "spring24 did not find SPRING24.LGE"
keys M-d
shows 'Version'
keys s
shows 'Team Record'
keys s
shows 'SPRING24 - Standings'
shows 'City League'
keys M-x
wait_for "[ -f '$work/status' ]" "the program to end"
[ "$(cat "$work/status")" = 0 ] || fail "the program ended with status $(cat "$work/status")"
[ -e "$work/spring24.LGE" ] && fail "a file spring24.LGE was made"
exit 0
