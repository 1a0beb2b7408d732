#!/bin/sh
# Rescheduling in the real program in an 80x25 tmux terminal, on a season the command line
# generated for six teams (two cycles, Saturdays from 9/05/26, 6:00pm and 7:30pm at North and
# South, three games a date): Game > Postpone Date... of 9/12/26 must move its games as
# `--postpone 9/12/26` moves them (the two Schedule reports compared byte for byte), then
# Game > Reschedule Game... moves the first game to its first free slot.
#   reschedule_e2e.sh TABULON TESTDATA
# Exit status 0 when every step did what it should, 77 when tmux is missing (ctest skips).
set -u

. "$(dirname "$0")/tmuxterminal.sh"

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
cp "$2/SIXTEAMS.LGE" "$work/SIXTEAMS.LGE"
(cd "$work" && "$program" --generate --cycles 2 --first 9/5/26 --days sat --times 6:00pm,7:30pm \
  --locations North,South SIXTEAMS > /dev/null) || fail "--generate failed"
cp "$work/SIXTEAMS.LGE" "$work/CLI.LGE"
(cd "$work" && "$program" --postpone 9/12/26 CLI > postponed.txt) || fail "--postpone failed"
[ "$(grep -c ' -> ' "$work/postponed.txt")" = 3 ] || fail "--postpone moved: $(cat "$work/postponed.txt")"
(cd "$work" && "$program" --report schedule CLI > cli-schedule.txt) || fail "--report of CLI failed"

start_tabulon "$1" "$2" SIXTEAMS
shows 'Version 1.0s'
keys Enter
shows '[ SIXTEAMS ]'

# Game > Postpone Date...: 9/12/26, all locations, the list of moves, then Yes.
keys M-g
shows 'Delete Games...'
keys p
shows 'Enter Date'
type_text 9
keys Tab
type_text 12
keys Tab
type_text 26
keys Enter
shows 'All Locations'
keys Enter
shows 'Postpone 9/12/26: Move 3 Games?'
screen_has 'no free slot' && fail "a game of 9/12/26 found no slot"
keys Enter
hides 'Move 3 Games?'
keys F2
wait_for "(cd '$work' && '$program' --report schedule SIXTEAMS > tui-schedule.txt) && cmp -s '$work/tui-schedule.txt' '$work/cli-schedule.txt'" \
  "Postpone Date to move the games as --postpone does"

# Game > Reschedule Game...: the first unplayed game (9/05/26 at 6:00pm), its first free slot.
first=$(grep -m1 '^G N  9/05/26  6:00pm' "$work/SIXTEAMS.LGE" | awk '{print $5 " " $6}')
keys M-g
shows 'Reschedule Game...'
keys e
shows 'Reschedule Game'
keys Enter
shows 'Free Slots'
shows 'Other Date'
slot=$(screen | grep -m1 -oE 'Sat +[0-9]+/[0-9]+/26 +[0-9:]+pm [A-Za-z]+')
[ -n "$slot" ] || fail "no free slot listed"
keys Enter
hides 'Free Slots'
keys F2
moved=$(echo "$slot" | awk -v teams="$first" '{print "^G N +" $2 " +" $3 " " teams " " $4 "\\|"}')
wait_for "grep -qE '$moved' '$work/SIXTEAMS.LGE'" "the first game ($first) to be on $slot in the saved file"
grep -q "^G N  9/05/26  6:00pm $first" "$work/SIXTEAMS.LGE" && fail "the game is still on 9/05/26"

keys M-x
wait_for "[ -f '$work/status' ]" "the program to end without a question"
[ "$(cat "$work/status")" = 0 ] || fail "the program ended with status $(cat "$work/status")"
echo "reschedule_e2e: all steps passed"
