#!/bin/sh
# Generates a double round robin for six teams through Game > Generate Schedule... in the real
# program in an 80x25 tmux terminal (its Preview looked at first), saves it with F2, writes the
# Schedule report to a file and compares it byte for byte with the schedule worked out by hand
# (SIXTEAMS-schedule.TXT: one start time at one location, every Saturday and Sunday from 9/05/26
# but 10/31/26, so one game a date in the circle method's order). The command line's --generate
# --dry-run must list the same.
#   generate_e2e.sh TABULON TESTDATA
# Exit status 0 when every step did what it should, 77 when tmux is missing (ctest skips).
set -u

. "$(dirname "$0")/tmuxterminal.sh"

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
cp "$2/SIXTEAMS.LGE" "$work/SIXTEAMS.LGE"
(cd "$work" && "$program" --generate --cycles 2 --first 9/5/26 --days sat,sun --skip 10/31/26 \
  --times 7:00pm --locations Park --dry-run SIXTEAMS > dry-run.txt) ||
  fail "--generate --dry-run failed"
tr -d '\r' < "$2/SIXTEAMS-schedule.TXT" | cmp -s - "$work/dry-run.txt" ||
  fail "--generate --dry-run lists another schedule: $(diff "$work/dry-run.txt" "$2/SIXTEAMS-schedule.TXT")"
cmp -s "$2/SIXTEAMS.LGE" "$work/SIXTEAMS.LGE" || fail "--dry-run changed the league file"

start_tabulon "$1" "$2" SIXTEAMS

shows 'Version 1.0s'
keys Enter
shows '[ SIXTEAMS ]'

# Game > Generate Schedule...: all teams (the radio buttons' first item), 2 cycles, first date
# 9/05/26, Sunday and Saturday ticked, 10/31/26 skipped, 7:00pm at the Park.
keys M-g
shows 'Change Score'
keys g
shows 'Generate Schedule'
keys Tab
type_text 2
keys Tab
type_text 9
keys Tab
type_text 5
keys Tab
type_text 26
keys Tab Tab Space Right Right Right Right Right Right Space
shows '[X] Sat'
keys Tab
type_text 10/31/26
keys Tab
type_text 7:00pm
keys Tab Tab Tab Tab
type_text Park
keys Enter

# The confirmation; its Preview shows the games as the Schedule lists them and Esc brings the
# question back; then Yes.
shows '30 Games On 30 Dates ...'
shows 'From 9/05/26 To 12/19/26'
shows 'No Byes'
keys p
shows 'Schedule Preview'
shows ' 9/05/26  7:00pm    6 Wolves               1 Hawks              Park'
hides 'Add Them?'
keys Escape
shows 'Add Them?'
hides 'Schedule Preview'
keys y
hides 'Add Them?'

keys F2
wait_for "[ \"\$(grep -c '^G N ' '$work/SIXTEAMS.LGE')\" = 30 ]" "F2 to write the 30 games"

# Display > File > Schedule into SCHED.TXT
display_file c
shows 'File Information'
type_text SCHED
keys Enter
expect_file SCHED.TXT SIXTEAMS-schedule.TXT
hides 'File Information'

keys M-x
wait_for "[ -f '$work/status' ]" "the program to end without a question"
[ "$(cat "$work/status")" = 0 ] || fail "the program ended with status $(cat "$work/status")"
echo "generate_e2e: all steps passed"
