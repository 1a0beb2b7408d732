#!/bin/sh
# The league's rules in the real program in an 80x25 tmux terminal: a rules file with a bad
# value is named with its line when the league opens, and Yes opens it without the rules; League
# > Rules... ranks by points, the Table shows points and says how a tie was decided, Team >
# Availability... gives a team its dates, and Save writes the rules file beside the league file,
# which keeps its bytes; --check fails on a game on one of the rules' holidays.
#   rules_e2e.sh TABULON TESTDATA
# Exit status 0 when every step did what it should, 77 when tmux is missing (ctest skips).
set -u

. "$(dirname "$0")/tmuxterminal.sh"

cp "$2/VALLEY.LGE" "$work/VALLEY.LGE"
printf '[standings]\nwin = "three"\n' > "$work/VALLEY.toml"
start_tabulon "$1" "$2" VALLEY

shows 'Version 1.0s'
keys Enter
shows 'Rules Cannot Be Used ...'
shows 'VALLEY.toml:2:'
shows 'must be a whole number'
shows 'Open The League Without Its Rules?'
keys y
hides 'Rules Cannot Be Used ...'
shows '[ VALLEY ]'

# League > Rules...: rank by points.
keys M-l
shows 'Modify Division'
keys r
shows '═ Rules ═'
shows 'One game per team per week'
keys Down Enter
hides '═ Rules ═'

# Display > Screen > Table
keys M-d
shows 'Version'
keys s
shows 'Team Record'
keys a
shows 'VALLEY - Table'
shows 'Diff    Pts'

# Team > Availability...: a date that is not one is named and the dialog keeps what was typed.
keys M-t
shows 'Availability...'
keys v
shows 'No   Team Name'
keys Enter
shows 'cannot play on:'
type_text '5/16/26 5/32/26'
keys Enter
shows 'Invalid Date ...'
shows 'is not a date such as 7/04/26'
keys Enter
hides 'Invalid Date ...'
shows '5/16/26 5/32/26'
keys End BSpace BSpace BSpace BSpace BSpace BSpace BSpace
type_text '5/17/26'
keys Enter
hides 'cannot play on:'

keys F2
wait_for "grep -q \"rank-by = 'points'\" '$work/VALLEY.toml'" "the rules file to be written"
grep -q "dates = \[ '5/16/26', '5/17/26' \]" "$work/VALLEY.toml" ||
  fail "the team's dates were not written: $(cat "$work/VALLEY.toml")"
cmp -s "$work/VALLEY.LGE" "$testdata/VALLEY.LGE" || fail "the league file changed"
keys M-x
wait_for "[ -f '$work/status' ]" "the program to end"
[ "$(cat "$work/status")" = 0 ] || fail "the program ended with status $(cat "$work/status")"

# --check lists a game on a holiday of the rules and fails.
printf '[schedule]\nholidays = ["8/29/92"]\n' > "$work/VALLEY.toml"
"$1" --check "$work/VALLEY" > "$work/check.out" 2> "$work/check.err"
status=$?
[ "$status" = 1 ] || fail "--check ended with status $status"
grep -q '^on a holiday:      8/29/92 6:05pm .* at Park$' "$work/check.out" ||
  fail "--check did not list the game on the holiday: $(cat "$work/check.out")"
grep -q "holds 1 game against its rules" "$work/check.err" ||
  fail "--check did not count it: $(cat "$work/check.err")"
exit 0
