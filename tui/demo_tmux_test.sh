#!/bin/sh
# Drives the demo program through a real terminal: a detached tmux session of 80x25, keys in with
# send-keys, the screen out with capture-pane. Usage: demo_tmux_test.sh path/to/tui_demo
set -eu
demo=$1
socket="tui-demo-test-$$"
tm() { tmux -f /dev/null -L "$socket" "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1 || true; }
trap cleanup EXIT INT TERM

fail() {
  echo "FAIL: $1" >&2
  echo "--- screen ---" >&2
  tm capture-pane -p -t demo >&2 || true
  exit 1
}

# Waits up to 5 s until the screen (or one row of it) shows the text.
expect() {
  text=$1
  row=${2:-}
  i=0
  while [ $i -lt 100 ]; do
    if [ -n "$row" ]; then
      screen=$(tm capture-pane -p -t demo -S "$row" -E "$row" 2>/dev/null || true)
    else
      screen=$(tm capture-pane -p -t demo 2>/dev/null || true)
    fi
    case $screen in *"$text"*) return 0 ;; esac
    sleep 0.05
    i=$((i + 1))
  done
  fail "expected '$text'${row:+ on row $row}"
}

expect_not() {
  i=0
  while [ $i -lt 100 ]; do
    case $(tm capture-pane -p -t demo) in *"$1"*) ;; *) return 0 ;; esac
    sleep 0.05
    i=$((i + 1))
  done
  fail "did not expect '$1'"
}

tm new-session -d -x 80 -y 25 -s demo "LC_ALL=C.UTF-8 ESCDELAY=25 $demo"
tm set-option -t demo remain-on-exit off >/dev/null
# The server stays when a program ends and takes the next session; by default it exits with the
# last session, and a session started while it is exiting fails ("server exited unexpectedly").
tm set-option -g exit-empty off

# The first frame: menu bar, status line, the window and the dialog.
expect "  File  Windows" 0
expect " Alt-X Exit  F10 Menu  F2 Dialog  F3 Close  F5 Zoom  F6 Next" 24
expect "Notes"
expect "═ Find ═"

# Typing goes to the focused input line of the dialog.
tm send-keys -t demo -l "abc"
expect "Name      abc"

# Alt+F opens the File menu, Down moves, Esc closes one level at a time.
tm send-keys -t demo M-f
expect "About"
expect "Exit  Alt-X"
tm send-keys -t demo Down Escape
expect_not "About"
tm send-keys -t demo Escape

# F10 highlights the bar; Enter opens the first menu; Right goes to the next one.
tm send-keys -t demo F10
sleep 0.1
tm send-keys -t demo Enter
expect "About"
tm send-keys -t demo Right
expect "Cascade"
tm send-keys -t demo Escape Escape
expect_not "Cascade"

# A mouse click (SGR report) on the Windows title opens that menu, a click outside closes it.
tm send-keys -t demo -l "$(printf '\033[<0;10;1M\033[<0;10;1m')"
expect "Cascade"
tm send-keys -t demo -l "$(printf '\033[<0;70;20M\033[<0;70;20m')"
expect_not "Cascade"

# F6 makes the Notes window active (double frame), ESC 6 (the F6 stand-in) the dialog again.
tm send-keys -t demo F6
expect "╔═[■]═════════════ Notes" 2
tm send-keys -t demo -l "$(printf '\0336')"
expect "╔═[■]═" 8

# The screen follows a resize; Ctrl-L repaints it.
tm resize-window -t demo -x 100 -y 30
expect " Alt-X Exit  F10 Menu" 29
tm send-keys -t demo C-l
expect "  File  Windows" 0

# Mouse reports beyond column 223 (SGR): zoom the Notes window on a 250-column screen and click
# its zoom icon near the right edge to restore it.
tm resize-window -t demo -x 250 -y 30
expect "$(printf '▒%.0s' $(seq 1 240))" 28
tm send-keys -t demo F6
expect "Notes" 2
tm send-keys -t demo F5
expect "[↕]" 1
tm send-keys -t demo -l "$(printf '\033[<0;247;2M\033[<0;247;2m')"
expect "[↑]" 2

# Alt-X ends the program, and with it the session.
tm send-keys -t demo M-x
i=0
while tm has-session -t demo 2>/dev/null; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "the program did not end on Alt-X"
  sleep 0.05
done
# Without colours (NO_COLOR): the menu bar is reverse video and no colour is set anywhere.
tm new-session -d -x 80 -y 25 -s demo "NO_COLOR=1 LC_ALL=C.UTF-8 $demo"
expect "  File  Windows" 0
styled=$(tm capture-pane -e -p -t demo)
case $styled in *"[7m"*) ;; *) fail "no reverse video without colours" ;; esac
if printf '%s' "$styled" | grep -q "$(printf '\033')\[[0-9;]*[34][0-7]m"; then
  fail "colours set although NO_COLOR is set"
fi
tm send-keys -t demo M-x

# Outside a UTF-8 locale the lines come from the terminal's alternate character set.
i=0
while tm has-session -t demo 2>/dev/null && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
tm new-session -d -x 80 -y 25 -s demo "LC_ALL=C $demo"
expect "  File  Windows" 0
expect " Alt-X Exit  F10 Menu" 24
tm send-keys -t demo M-f
expect "About"
tm send-keys -t demo Escape Escape M-x

echo "tmux demo test passed"
