#!/bin/sh
# A print spooler that never exits does not freeze the real program: after
# TABULON_PRINTER_TIMEOUT the job is abandoned, the spooler is ended and "Printer Not Ready ..."
# shows the reason; the program then goes on and ends as usual.
#   printer_e2e.sh TABULON TESTDATA
set -u

. "$(dirname "$0")/tmuxterminal.sh"

tabulon=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
cp "$2/CITY.LGE" "$work/CITY.LGE"
mkdir "$work/bin"
cat > "$work/bin/lp" <<SPOOLER
#!/bin/sh
echo \$\$ > '$work/lp-pid'
exec /bin/sleep 1000
SPOOLER
chmod +x "$work/bin/lp"

tmux -L "$socket" -f /dev/null new-session -d -s e2e -x 80 -y 25 \
  "cd '$work' && PATH='$work/bin' TABULON_PRINTER_TIMEOUT=1 TERM=xterm-256color LC_ALL=C.UTF-8 \
   '$tabulon' CITY; echo \$? > '$work/status'" || fail "tmux cannot start"
shows 'Version 1.0s'
keys Enter
shows '[ CITY ]'

# Display > Print > Line Feed
keys M-d
shows 'Version'
keys p
shows 'Form Feed'
keys l
shows 'Printer Not Ready ...'
shows 'No answer within 1 second'
pid=$(cat "$work/lp-pid")
kill -0 "$pid" 2>/dev/null && fail "the spooler $pid still runs"
keys Enter
hides 'Printer Not Ready ...'
keys M-x
wait_for "[ -f '$work/status' ]" "the program to end"
[ "$(cat "$work/status")" = 0 ] || fail "the program ended with status $(cat "$work/status")"
exit 0
