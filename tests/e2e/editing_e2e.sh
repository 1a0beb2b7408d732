#!/bin/sh
# Builds a league from the menus of the real program in an 80x25 tmux terminal, saves it with F2
# and saves two reports to files, then compares the three files byte for byte with the expected
# ones. Every step waits for the screen (or a file) to show its result instead of sleeping.
#   editing_e2e.sh TABULON TESTDATA
# Exit status 0 when every step did what it should, 77 when tmux is missing (ctest skips).
set -u

. "$(dirname "$0")/tmuxterminal.sh"

# Fills the fields of a dialog in focus order: one Tab between two fields.
fill() {
  type_text "$1"
  shift
  for field in "$@"; do
    keys Tab
    [ -n "$field" ] && type_text "$field"
  done
}

# Empties a score line of the Score Information dialog, whether or not its text is selected.
clear_score() {
  keys End BSpace BSpace BSpace
}

start_tabulon "$1" "$2"

shows 'Version 1.0s'
keys Enter
hides 'Version 1.0s'

# File > New VALLEY: no file is written until the league is saved.
keys M-f
shows 'DOS Shell'
keys n
shows 'File Information'
type_text VALLEY
keys Enter
shows '[ VALLEY ]'
[ -e "$work/VALLEY.LGE" ] && fail "New wrote VALLEY.LGE before any save"

# League > Name
keys M-l
shows 'Modify Division'
keys n
shows '═ League Name ═'
type_text 'Valley League'
keys Enter
hides '═ League Name ═'

# League > Add Division East - North with the boxes 1 and 10 (top and bottom of the first
# column), 11 (top of the second) and 60 (bottom of the last); "Add" opens the dialog again
# empty, then Esc for "Done".
keys M-l
shows 'Modify Division'
keys a
shows 'Division Information'
fill East North
keys Tab Space Down Down Down Down Down Down Down Down Down Space
keys Tab Space Tab Tab Tab Tab Down Down Down Down Down Down Down Down Down Space
shows '[X] 60'
for box in '[X]  1' '[X] 10' '[X] 11'; do
  screen_has "$box" || fail "box $box is not ticked"
done
[ "$(screen | grep -o '\[X\]' | wc -l)" -eq 4 ] || fail "other boxes than 1, 10, 11 and 60 are ticked"
keys Enter
hides '[X]'
shows '[ ] 60'
keys Escape
hides 'Division Information'

# Team > Add Team: four teams out of number order. The name typed one character past its 16 is
# cut by the input line; then team 61 is refused over the dialog, which keeps what was typed with
# the focus on the number; that team is thrown away with "Clear"; then "Done".
keys M-t
shows 'Modify Team'
keys a
shows 'Team Information'
fill 60 Hawks 'J. Smith' 555-0101 champions
shows 'champions'
keys Enter
hides 'champions'
fill 1 Lions 'M. Garcia' 555-8676 'new team'
shows 'new team'
keys Enter
hides 'new team'
fill 11 Eagles 'Dr. M. Whitfield' 555-2035 ''
shows 'Whitfield'
keys Enter
hides 'Whitfield'
fill 10 'Riverside OttersX' '' '(555) 870-1234' 'sponsor: Ace'
shows 'sponsor: Ace'
screen_has 'Riverside Otters ' || fail "the team name line took more than 16 characters"
keys Enter
hides 'sponsor: Ace'
fill 61 Bears
shows 'Bears'
keys Enter
shows 'Team Number Must Be 1 To 60 ...'
keys Enter
hides 'Team Number Must Be 1 To 60 ...'
screen_has 'Team Number  61' && screen_has 'Bears' || fail "the refused team lost what was typed"
keys Tab Tab Tab Tab Tab Tab Space
hides 'Bears'
keys Tab Tab Tab Tab Tab Tab Tab Space
hides 'Team Information'

# Game > Add Game: six games, the fifth dated before all others; Down in the AM/PM buttons
# chooses PM. The bar typed into a location is refused.
add_game() { # month day year hour minute half home visitor location comment
  fill "$1" "$2" "$3" "$4" "$5"
  keys Tab
  [ "$6" = PM ] && keys Down
  keys Tab
  fill "$7" "$8" "$9" "${10}"
  shows "Location  ${9%|} "
  keys Enter
  hides "Location  ${9%|} "
}
keys M-g
shows 'Change Score'
keys a
shows 'Game Information'
add_game 9 5 92 7 30 PM 1 60 'North Park' 'opening day'
add_game 9 05 92 10 00 AM 11 10 'Gym|' ''
add_game 9 12 92 12 15 PM 60 11 Riverside 'rain delay'
add_game 9 12 92 1 0 PM 10 1 'High Sch' ''
add_game 8 29 92 6 05 PM 60 10 Park preseason
add_game 9 19 92 9 00 AM 11 1 'South Fld' ''
# A seventh game on the first game's field (typed in small letters) at its time: a Warning names
# that game and asks; No keeps the dialog as typed, the focus on the month; Clear throws it away.
fill 9 5 92 7 30
keys Tab Down Tab
fill 11 60 'north park' ''
shows 'Location  north park '
keys Enter
shows 'Field Taken By ...'
screen_has '9/05/92 7:30pm Lions v Hawks at North Park' && screen_has 'Store Anyway?' ||
  fail "the clash's Warning does not name the other game"
keys n
hides 'Field Taken By ...'
screen_has 'Location  north park ' || fail "No did not keep what was typed"
keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Space
hides 'north park'
keys Escape
hides 'Game Information'

# Game > Set Score on three games, chosen by their place in the list of unplayed games, which
# loses each game as soon as it is scored.
heading='    Date    Time   No Home Team         Score      No Visiting Team'
keys M-g
shows 'Change Score'
keys s
shows "$heading"
shows ' 9/05/92  7:30pm   1 Lions                        60 Hawks'
keys Down Down Enter
shows 'Score Information'
screen_matches 'Lions +║' && screen_matches 'Hawks +║' ||
  fail "the score lines are not labelled Lions and Hawks"
fill 21 14
keys Enter
hides '7:30pm'
shows "$heading"
keys Enter
shows 'Score Information'
screen_matches 'Hawks +║' && screen_matches 'Riverside Otters +║' ||
  fail "the score lines are not labelled Hawks and Riverside Otters"
fill 28 3
keys Enter
hides '8/29/92'
shows "$heading"
keys Enter
shows 'Score Information'
fill 7 7
keys Enter
hides '10:00am'
shows "$heading"
keys Escape
hides "$heading"

# Game > Change Score 21-14 to 14-21: the dialog opens with the current scores.
keys M-g
shows 'Change Score'
keys c
shows ' 9/05/92  7:30pm   1 Lions             21  14     60 Hawks'
keys Down Down Enter
shows 'Score Information'
screen_matches 'Lions +21 ' && screen_matches 'Hawks +14 ' ||
  fail "Change Score does not open with the scores 21 and 14"
clear_score
type_text 14
keys Tab
clear_score
type_text 21
keys Enter
hides 'Score Information'
hides "$heading"

# Game > Remove Score of the 7-7 game, the second of the played games.
keys M-g
shows 'Change Score'
keys r
shows ' 9/05/92 10:00am  11 Eagles             7   7     10 Riverside Otters'
keys Down Enter
hides "$heading"

keys F2
expect_file VALLEY.LGE VALLEY.LGE

# Display > File > Standings into STAND.TXT
display_file s
shows 'File Information'
type_text STAND
keys Enter
expect_file STAND.TXT VALLEY-standings.TXT
hides 'File Information'

# Display > File > Team Record of Hawks, the last team of the pick list, into HAWKS.TXT
display_file r
shows '  No   Team Name'
shows ' 60   Hawks'
keys Down Down Down Enter
shows 'File Information'
type_text HAWKS
keys Enter
expect_file HAWKS.TXT VALLEY-teamrecord.TXT
hides 'File Information'

# Alt-X ends the program at once: F2 cleared the modified flag and reports change nothing.
keys M-x
wait_for "[ -f '$work/status' ]" "the program to end without a question"
[ "$(cat "$work/status")" = 0 ] || fail "the program ended with status $(cat "$work/status")"
echo "editing_e2e: all steps passed"
