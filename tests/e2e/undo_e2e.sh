#!/bin/sh
# Undo and Redo in the real program in an 80x25 tmux terminal: a generated season and a new name
# are undone with Alt-Backspace (as the terminal sends it: Esc, then Backspace) back to the league
# as opened, which F2 then writes byte for byte as it was read; Ctrl-Y makes a step again; the
# League menu names the steps; the file replaced by a save stays as NAME.BAK.
#   undo_e2e.sh TABULON TESTDATA
# Exit status 0 when every step did what it should, 77 when tmux is missing (ctest skips).
set -u

. "$(dirname "$0")/tmuxterminal.sh"

cp "$2/SIXTEAMS.LGE" "$work/SIXTEAMS.LGE"
start_tabulon "$1" "$2" SIXTEAMS

shows 'Version 1.0s'
keys Enter
shows '[ SIXTEAMS ]'

# Game > Generate Schedule...: all teams, one cycle from 9/05/26 on Saturdays at 7:00pm.
keys M-g
shows 'Change Score'
keys g
shows 'Generate Schedule'
keys Tab Tab
type_text 9
keys Tab
type_text 5
keys Tab
type_text 26
keys Tab Tab Right Right Right Right Right Right Space
shows '[X] Sat'
keys Tab Tab
type_text 7:00pm
keys Enter
shows 'Add Them?'
keys y
hides 'Add Them?'

# League > Name
keys M-l
shows 'Undo Generate Schedule (15 games)'
keys n
shows '═ League Name ═'
type_text 'Hill League'
keys Enter
hides '═ League Name ═'

keys M-l
shows 'Undo League Name'
keys Escape Escape
hides 'Undo League Name'

# Alt-Backspace twice: back to the league as opened.
keys M-BSpace
keys M-l
shows 'Redo League Name'
keys Escape Escape
hides 'Redo League Name'
keys M-BSpace
keys M-l
shows 'Redo Generate Schedule (15 games)'
keys Escape Escape
hides 'Redo Generate Schedule'

keys F2
wait_for "[ -f '$work/SIXTEAMS.BAK' ]" "F2 to keep the old file as SIXTEAMS.BAK"
cmp -s "$2/SIXTEAMS.LGE" "$work/SIXTEAMS.BAK" || fail "SIXTEAMS.BAK is not the old file"
cmp -s "$2/SIXTEAMS.LGE" "$work/SIXTEAMS.LGE" || fail "undone, the league is saved as another"

# Ctrl-Y makes the season again; F2 writes its games.
keys C-y
keys M-l
shows 'Undo Generate Schedule (15 games)'
shows 'Redo League Name'
keys Escape Escape
keys F2
wait_for "[ \"\$(grep -c '^G N ' '$work/SIXTEAMS.LGE')\" = 15 ]" "F2 to write the 15 games"
cmp -s "$2/SIXTEAMS.LGE" "$work/SIXTEAMS.BAK" || fail "SIXTEAMS.BAK is not the file before"

keys M-x
wait_for "[ -f '$work/status' ]" "the program to end without a question"
[ "$(cat "$work/status")" = 0 ] || fail "the program ended with status $(cat "$work/status")"
echo "undo_e2e: all steps passed"
