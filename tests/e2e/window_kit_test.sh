#!/usr/bin/env bash
# Drives the window kit's demo program in a real terminal (tmux, 80x25): box drawing
# and shades on the screen, Alt keys, a lone Esc, Ctrl+Enter, arrows, function keys,
# SGR mouse reports, a form, a pick list, F1 help, and the terminal given back at exit.
# $1 = build directory, $2 = source directory.
set -euo pipefail
build=${1:?build directory}
demo="$build/bin/kit_demo"
[ -x "$demo" ] || { echo "kit_demo not built: $demo"; exit 1; }
command -v tmux >/dev/null || { echo "tmux not installed"; exit 1; }

export LANG=C.UTF-8 LC_ALL=C.UTF-8
sock="window_kit_$$_$RANDOM"
work=$(mktemp -d)
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

printf '@1\nHelp about the key window.\n@2\nHelp about the form.\n' > "$work/demo.hlp"
# The DOS path of the help file on drive C:, mapped to the host's root.
help_dos="C:${work//\//\\}\\demo.hlp"

tmux -L "$sock" -f /dev/null new-session -d -x 80 -y 25 -s demo \
  "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=tmux-256color ESCDELAY=25 VELDO_DRIVES='C:=/' '$demo' '$help_dos'; echo \"exit=\$?\"; sleep 60"

failures=0
screen() { tmux -L "$sock" capture-pane -p -t demo; }
keys() { tmux -L "$sock" send-keys -t demo "$@"; }
# Waits up to 5 s for a text on the screen.
expect() {
  local what=$1 i
  for i in $(seq 50); do
    if screen | grep -qF -- "$what"; then return 0; fi
    sleep 0.1
  done
  echo "FAIL: screen does not show: $what"
  screen | sed 's/^/  | /'
  failures=$((failures + 1))
}
# Waits up to 5 s for a text to go from the screen.
expect_gone() {
  local what=$1 i
  for i in $(seq 50); do
    if ! screen | grep -qF -- "$what"; then return 0; fi
    sleep 0.1
  done
  echo "FAIL: screen still shows: $what"
  failures=$((failures + 1))
}

expect "Keys      Form      List      Quit"
expect "╔═══"                  # double border of the menu bar
expect "░░░░░░░░░░"            # the shaded desktop
expect " Ready"

keys M-k
expect "[ Key codes ]"
keys Escape                    # a lone Esc is Esc, not the start of an Alt key
expect "Key 0x011B"
expect "[ Key codes ]"
keys M-x
expect "Key 0x2D00"
keys C-j                       # Ctrl+Enter as several terminals send it
expect "Key 0x1C0A"
keys Up
expect "Key 0x4800"
keys F5
expect "Key 0x3F00"
keys -l s
expect "Key 0x1F73"
keys -l $'\e[13;5u'            # Ctrl+Enter in the CSI u form
expect "Key 0x1C0A"
keys -l $'\e[<0;25;10M'        # an SGR mouse click at column 25, row 10
expect "Key 0xD411"
expect "at row 9 col 24"
keys Enter
expect_gone "[ Key codes ]"

keys F1                        # help of the highlighted bar item
expect "[ Demo Help ]"
expect "Help about the key window."
keys Escape
expect_gone "[ Demo Help ]"

keys M-f
expect "[ Form ]"
keys a b c Tab x y             # x is refused by the yes/no field
expect "Name:   ABC"
keys F1
expect "Help about the form."
keys Escape
expect_gone "[ Demo Help ]"
keys C-j
expect " Form: ABC Y"

keys M-f
expect "[ Form ]"
keys z z Escape                # Esc puts the fields back
expect " Form: Esc"
expect_gone "[ Form ]"

keys M-l
expect "[ List ]"
keys Down Down Down Enter
expect " List: Entry 04"
keys M-l
keys -l 2
keys Enter                     # a typed digit does not match "Entry": stays on the first
expect " List: Entry 01"

# A resize redraws the whole screen: smaller shows the notice of the size needed
# instead, back to 80x25 shows everything again.
tmux -L "$sock" resize-window -t demo -x 60 -y 20
expect_gone "Quit                                          ║"
tmux -L "$sock" resize-window -t demo -x 80 -y 25
expect "Quit                                          ║"
expect " List: Entry 01"

keys q
expect "kit_demo: done"
expect "exit=0"
expect_gone "Keys      Form"

# Without UTF-8 and colours: ASCII stand-ins for lines and shades.
tmux -L "$sock" new-session -d -x 80 -y 25 -s plain \
  "env LANG=C LC_ALL=C TERM=vt100 '$demo'; sleep 60"
demo_session=demo
screen() { tmux -L "$sock" capture-pane -p -t "$demo_session"; }
keys() { tmux -L "$sock" send-keys -t "$demo_session" "$@"; }
demo_session=plain
expect "+------------------------------------------------------------------------------+"
expect "|  Keys      Form      List      Quit"
expect "::::::::::::::::::::"
keys q

# A terminal below 80x25 is refused with a clear message.
tmux -L "$sock" new-session -d -x 70 -y 20 -s small \
  "env LANG=C.UTF-8 TERM=tmux-256color '$demo'; echo \"exit=\$?\"; sleep 60"
demo_session=small
expect "The screen needs at least 80 columns and 25 rows"
expect "exit=1"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "window kit end-to-end: all checks passed"
