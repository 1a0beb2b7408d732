# Runs the real program in a detached 80x25 tmux terminal for an end-to-end script and gives
# the script its keyboard, its screen and its working folder. Sourced by the script, which then
# calls start_tabulon TABULON TESTDATA; the terminal and the folder go away when the script ends.
# A script sourcing this exits with 77 (ctest skips it) when tmux is missing.

command -v tmux >/dev/null 2>&1 || exit 77

e2e_name=$(basename "$0" .sh)
work=$(mktemp -d)
socket="tabulon-$e2e_name-$$"
cleanup() {
  tmux -L "$socket" kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

screen() {
  tmux -L "$socket" capture-pane -p -t e2e 2>/dev/null
}

fail() {
  echo "$e2e_name: $1" >&2
  echo "--- last screen:" >&2
  screen >&2
  exit 1
}

# Polls a shell condition every 50 ms for up to 10 s.
wait_for() {
  tries=0
  while ! eval "$1"; do
    tries=$((tries + 1))
    [ "$tries" -gt 200 ] && fail "timed out waiting for: $2"
    sleep 0.05
  done
}

screen_has() {
  screen | grep -qF -- "$1"
}

screen_matches() {
  screen | grep -qE -- "$1"
}

# The text must not contain an apostrophe.
shows() {
  wait_for "screen_has '$1'" "the screen to show '$1'"
}

hides() {
  wait_for "! screen_has '$1'" "'$1' to leave the screen"
}

keys() {
  tmux -L "$socket" send-keys -t e2e "$@"
}

# Types a text as it is, blanks included.
type_text() {
  tmux -L "$socket" send-keys -t e2e -l -- "$1"
}

# display_file LETTER: chooses the report with that hot letter from the Display > File sub-menu.
display_file() {
  keys M-d
  shows 'Version'
  keys f
  shows 'Team Record'
  keys "$1"
}

# expect_file FILE EXPECTED: waits until FILE of the working folder exists and holds the bytes
# of EXPECTED in the test data; on a difference shows both.
expect_file() {
  tries=0
  until [ -f "$work/$1" ] && cmp -s "$work/$1" "$testdata/$2"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ]; then
      if [ -f "$work/$1" ]; then
        echo "--- $1 as written (cat -A):" >&2
        cat -A "$work/$1" >&2
        echo "--- differences from $2:" >&2
        diff "$testdata/$2" "$work/$1" >&2
        fail "$1 differs from $2"
      fi
      fail "$1 was not written"
    fi
    sleep 0.05
  done
}

# start_tabulon TABULON TESTDATA [LEAGUE]: starts the program (with the league argument, which
# must not contain an apostrophe, when given) in the working folder as it runs in most users'
# terminals (TERM=xterm-256color, a UTF-8 locale); the program's exit status goes to the file
# "status" there. The printer is the file PRINTER there.
start_tabulon() {
  tabulon=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  testdata=$(cd "$2" && pwd)
  league=${3:+" '$3'"}
  tmux -L "$socket" -f /dev/null new-session -d -s e2e -x 80 -y 25 \
    "cd '$work' && TERM=xterm-256color LC_ALL=C.UTF-8 TABULON_PRINTER='$work/PRINTER' '$tabulon'$league; echo \$? > '$work/status'" ||
    fail "tmux cannot start"
}

# resize COLUMNS LINES: gives the terminal another size.
resize() {
  tmux -L "$socket" resize-window -t e2e -x "$1" -y "$2"
}
