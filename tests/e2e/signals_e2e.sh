#!/bin/sh
# Termination signals and hangups on the real program in a tmux terminal: SIGTERM, SIGHUP and
# SIGQUIT with a modified league keep it in CITY.LGE.recovered (CITY.LGE untouched) and exit with
# 128 + the signal, the terminal given back as it was (modes, alternate screen, mouse reporting,
# cursor); closing the terminal does the same; SIGINT changes nothing; opening CITY again offers
# the recovered version, and a save removes it; a link planted under the recovery file's name is
# left alone.
#   signals_e2e.sh TABULON TESTDATA
set -u

. "$(dirname "$0")/tmuxterminal.sh"

tabulon=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
testdata=$(cd "$2" && pwd)

# start_city: runs the program on CITY in a new terminal. The shell around it ignores hangups so
# that it can note the exit status (file "status") and the terminal modes before and after;
# "pid" holds the program's process id.
start_city() {
  rm -f "$work/status" "$work/pid" "$work/stty-before" "$work/stty-after"
  new_terminal "cd '$work' && stty -g > stty-before; trap '' HUP; \
     sh -c 'echo \$\$ > pid; TERM=xterm-256color LC_ALL=C.UTF-8 exec \"$tabulon\" CITY'; \
     echo \$? > status; stty -g > stty-after; read -r line"
  wait_for "[ -s '$work/pid' ]" "the program to start"
  shows 'Version 1.0s'
  keys Enter
  shows '[ CITY ]'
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

# expect_end STATUS: the program has ended with that status and the terminal is as before it.
expect_end() {
  wait_for "[ -s '$work/status' ]" "the program to end"
  [ "$(cat "$work/status")" = "$1" ] || fail "exit status $(cat "$work/status"), expected $1"
  wait_for "[ -s '$work/stty-after' ]" "the shell to note the terminal modes"
  cmp -s "$work/stty-before" "$work/stty-after" || fail "the terminal modes were not restored"
  flags=$(tmux -L "$socket" display -p -t e2e \
    '#{alternate_on} #{mouse_any_flag} #{mouse_button_flag} #{mouse_sgr_flag} #{cursor_flag}')
  [ "$flags" = "0 0 0 0 1" ] ||
    fail "alternate screen, mouse reporting and cursor are '$flags', expected '0 0 0 0 1'"
}

end_terminal() {
  tmux -L "$socket" kill-server >/dev/null 2>&1
  wait_for "! tmux -L '$socket' list-sessions >/dev/null 2>&1" "the terminal to close"
}

# new_terminal COMMAND: a fresh 80x25 terminal running the shell command; a server still going
# away is waited for.
new_terminal() {
  tries=0
  until tmux -L "$socket" -f /dev/null new-session -d -s e2e -x 80 -y 25 "$1" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -gt 50 ] && fail "tmux cannot start"
    sleep 0.1
  done
}

for case in TERM:143 HUP:129 QUIT:131; do
  signal=${case%:*}
  status=${case#*:}
  cp "$testdata/CITY.LGE" "$work/CITY.LGE"
  rm -f "$work/CITY.LGE.recovered"
  start_city
  rename_league "Kept $signal"
  kill "-$signal" "$(cat "$work/pid")"
  expect_end "$status"
  shows 'are kept in'
  cmp -s "$work/CITY.LGE" "$testdata/CITY.LGE" || fail "$signal: CITY.LGE was changed"
  grep -q "^L Kept $signal|" "$work/CITY.LGE.recovered" || fail "$signal: the change was not kept"
  end_terminal
done

# An unchanged league leaves no recovery file.
rm -f "$work/CITY.LGE.recovered"
start_city
kill -TERM "$(cat "$work/pid")"
expect_end 143
[ ! -e "$work/CITY.LGE.recovered" ] || fail "a recovery file was written for an unchanged league"
end_terminal

# SIGINT is ignored, as Ctrl-C is.
start_city
kill -INT "$(cat "$work/pid")"
keys C-c
sleep 0.3
[ ! -e "$work/status" ] || fail "SIGINT or Ctrl-C ended the program"
keys M-x
expect_end 0
end_terminal

# Closing the terminal keeps the change too.
start_city
rename_league "Kept HANGUP"
end_terminal
wait_for "[ -s '$work/status' ]" "the program to end when its terminal closed"
[ "$(cat "$work/status")" = 129 ] || fail "closing the terminal: exit status $(cat "$work/status")"
grep -q "^L Kept HANGUP|" "$work/CITY.LGE.recovered" || fail "closing the terminal lost the change"
cmp -s "$work/CITY.LGE" "$testdata/CITY.LGE" || fail "closing the terminal changed CITY.LGE"

# Opening CITY again offers the recovered version; No opens CITY.LGE and keeps both files.
start_city_asked() {
  rm -f "$work/status" "$work/pid"
  new_terminal "cd '$work' && sh -c 'echo \$\$ > pid; TERM=xterm-256color LC_ALL=C.UTF-8 \
     exec \"$tabulon\" CITY'; echo \$? > status; read -r line"
  shows 'Version 1.0s'
  keys Enter
  shows 'Was Recovered ...'
  shows 'Open The Recovered Version?'
}
start_city_asked
keys n
shows '[ CITY ]'
keys M-x
wait_for "[ -s '$work/status' ]" "the program to end"
[ -e "$work/CITY.LGE.recovered" ] || fail "No removed the recovery file"
end_terminal

# Yes opens the recovered league, modified; Save writes it to CITY.LGE and removes the recovery.
start_city_asked
keys y
shows '[ CITY ]'
keys F2
wait_for "[ ! -e '$work/CITY.LGE.recovered' ]" "the save to remove the recovery file"
grep -q "^L Kept HANGUP|" "$work/CITY.LGE" || fail "Save did not write the recovered league"
keys M-x
wait_for "[ -s '$work/status' ]" "the program to end"
[ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status") after the save"
end_terminal

# A link planted under the recovery file's name is never written through: the next name is, and
# the program says so.
printf 'the victim\n' >"$work/victim.txt"
ln -s victim.txt "$work/CITY.LGE.recovered"
start_city
rename_league "Kept Beside"
kill -TERM "$(cat "$work/pid")"
expect_end 143
shows "is a symbolic link; it is left alone"
shows "are kept in"
shows "CITY.LGE.recovered-2"
[ "$(cat "$work/victim.txt")" = "the victim" ] || fail "the signal wrote through the planted link"
grep -q "^L Kept Beside|" "$work/CITY.LGE.recovered-2" || fail "the change was not kept beside"
exit 0
