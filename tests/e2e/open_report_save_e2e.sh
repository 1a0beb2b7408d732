#!/bin/sh
# Opens a league file in the real program in an 80x25 tmux terminal, saves its Standings to a
# file, prints them through TABULON_PRINTER and saves the league under another name, comparing
# every file written with the expected bytes.
#   open_report_save_e2e.sh TABULON TESTDATA
# Exit status 0 when every step did what it should, 77 when tmux is missing (ctest skips).
set -u

. "$(dirname "$0")/tmuxterminal.sh"

cp "$2/RIVER.LGE" "$work/RIVER.LGE"
start_tabulon "$1" "$2"

shows 'Version 1.0s'
screen_has 'T A B U L O N' || fail "the Version box lacks its title line"
screen_has 'Alt-X Exit  F10 Menu  F2 Save  F3 Close  F4 DOS  F5 Zoom  F6 Next' ||
  fail "the status line is not as expected"
keys Enter
hides 'Version 1.0s'

# File > Open RIVER
keys M-f
shows 'DOS Shell'
keys o
shows 'File Information'
type_text RIVER
keys Enter
shows '[ RIVER ]'

# Display > File > Standings into STAND.TXT
display_file s
shows 'File Information'
type_text STAND
keys Enter
expect_file STAND.TXT RIVER-standings.TXT

# Display > Print > Standings, through TABULON_PRINTER: every line ends with LF then CR.
keys M-d
shows 'Version'
keys p
shows 'Form Feed'
keys s
tr -d '\r' < "$testdata/RIVER-standings.TXT" | awk '{ printf "%s\n\r", $0 }' > "$work/expected-printer"
wait_for "cmp -s '$work/PRINTER' '$work/expected-printer'" "the printer to receive LF CR lines"

# File > Save As COPY: the same bytes as the file that was opened
keys M-f
shows 'DOS Shell'
keys a
shows 'File Information'
type_text COPY
keys Enter
shows '[ COPY ]'
expect_file COPY.LGE RIVER.LGE

# Alt-X ends the program: nothing was changed, so nothing is asked.
keys M-x
wait_for "[ -f '$work/status' ]" "the program to end"
[ "$(cat "$work/status")" = 0 ] || fail "the program ended with status $(cat "$work/status")"
