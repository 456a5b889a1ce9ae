#!/usr/bin/env bash
# The terminal in tmux: on a terminal without colours (TERM=vt100) VFE's and the
# installer's bars are reverse video and their selection letters bold and underlined;
# a terminal shrunk below 80x25 shows a notice of the size needed, keys typed meanwhile
# wait (a click on the notice is dropped), and the screen comes back whole.
# $1 = build directory, $2 = source directory.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/session.sh"
e2e_begin terminal "${1:?build directory}"
command -v python3 >/dev/null || { echo "python3 not installed"; exit 1; }
dist="$build/dist"
[ -x "$dist/install" ] || { echo "distribution not built: $dist"; exit 1; }

# The rendition of each cell of the text on a screen row (0-based), one digit per
# cell: 1 bold + 2 underline + 4 reverse, read from the escape sequences of
# `capture-pane -e` (tmux states only changes, also across rows).
rendition() {  # row text
  tmux -L "$sock" capture-pane -p -e -t "$session" | python3 -c '
import re, sys
row, want = int(sys.argv[1]), sys.argv[2]
state, rows = 0, []
for line in sys.stdin.read().split("\n"):
    text, mask, i = [], [], 0
    while i < len(line):
        m = re.match(r"\x1b\[([0-9;:]*)m", line[i:])
        if m:
            for p in (m.group(1) or "0").split(";"):
                n = int(p.split(":")[0] or 0)
                if n == 0: state = 0
                elif n in (1, 4, 7): state |= {1: 1, 4: 2, 7: 4}[n]
                elif n in (22, 24, 27): state &= ~{22: 1, 24: 2, 27: 4}[n]
            i += m.end()
            continue
        m = re.match(r"\x1b[^A-Za-z]*[A-Za-z]", line[i:])
        if m:
            i += m.end()
            continue
        text.append(line[i]); mask.append(str(state)); i += 1
    rows.append(("".join(text), "".join(mask)))
text, mask = rows[row]
at = text.find(want)
print(mask[at:at + len(want)] if at >= 0 else "missing: " + text)
' "$1" "$2"
}
# Checks that the text on the row has the rendition digits given (one per cell).
expect_rendition() {  # row text digits what
  local got
  got=$(rendition "$1" "$2")
  [ "$got" = "$3" ] || fail "$4: \"$2\" on row $1 has $got, wanted $3"
}

copy_demo

# --- VFE on a vt100 with the colour setup of the demo.
start_vfe TERM=vt100
expect "F1: HELP        MAKE          SETUP"
expect "ALT-h:Help Bar"
expect_rendition 1 "MAKE" 4444 "the menu bar's highlighted item is reverse"
expect_rendition 1 "SETUP" 31111 "a selection letter is bold and underlined, the text bold"
expect_rendition 1 "QUIT" 3111 "selection letter of QUIT"
expect_rendition 0 "═══" 111 "the menu frame is bold"
expect_rendition 24 "ALT-h:Help Bar" 44444444444444 "the message bar is reverse"
expect_rendition 3 "░░░░" 0000 "the desktop is plain"
keys Enter
expect "║Pick             ║"
expect_rendition 3 "Pick" 4444 "the pull-down's highlighted item is reverse"
expect_rendition 4 "Reset" 31111 "a pull-down item's letter"
keys F1
expect "[ VELDO-FORGE Help ]"
expect "Esc: Close"
row=$(($(screen | grep -n "Esc: Close" | cut -d: -f1) - 1))
expect_rendition "$row" " Esc: Close" 44444444444 "the help window's key line is reverse"
expect_rendition "$row" "║ Esc" 34444 "the help frame is bold and underlined (magenta)"
keys Escape
expect_gone "[ VELDO-FORGE Help ]"

# --- The installer on a vt100 with its own colours.
tmux -L "$sock" kill-server 2>/dev/null || true
sock="${sock_base}_installer"
mkdir -p "$work/a" "$work/c"
cp -a "$dist/." "$work/a/"
tmux -L "$sock" -f /dev/null new-session -d -x 80 -y 25 -s "$session" \
  "cd '$work/c' && env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=vt100 ESCDELAY=25 VELDO_DRIVES='C:=$work/c;A:=$work/a' '$work/a/install'; echo \"exit=\$?\"; sleep 60"
expect "What Is Your UnZIP Command?"
expect_rendition 11 "PKUNZIP" 4444444 "the active field is reverse"
keys Enter
expect "FULL INSTALLATION CHOICES:"
expect_rendition 6 "Read Updated Information" 666666666666666666666666 \
  "the installer's bar is reverse (and underlined: its colour is magenta)"
expect_rendition 7 "Full Installation" 31111111111111111 "the installer's selection letter"
keys Down
expect_rendition 6 "Read Updated Information" 311111111111111111111111 "the bar has left the item"
expect_rendition 7 "Full Installation" 66666666666666666 "the bar moved down"

# --- A terminal shrunk below 80x25 and enlarged again (colours as usual).
start_vfe
expect "ALT-h:Help Bar"
expect "F1: HELP        MAKE"
before=$(screen)
tmux -L "$sock" resize-window -t "$session" -x 70 -y 20
expect "Please enlarge the terminal to 80x25"
expect "It is now 70x20."
expect_gone "ALT-h:Help Bar"
[ "$(screen | grep -c .)" = 2 ] || fail "the notice is not alone on the screen"
row=$(screen | grep -n "Please enlarge" | cut -d: -f1)
[ "$row" = 10 ] || fail "the notice is on row $row, not in the middle (10)"
# Typed while the notice is up: two keys that move the bar, and a click on the notice
# where F1: HELP lies on the full screen.
keys Right Right
keys -l $'\e[<0;6;2M'
sleep 0.3
expect "Please enlarge the terminal to 80x25"
tmux -L "$sock" resize-window -t "$session" -x 30 -y 5
expect "It is now 30x5."
tmux -L "$sock" resize-window -t "$session" -x 80 -y 25
expect "ALT-h:Help Bar"
expect_gone "Please enlarge"
sleep 0.3
after=$(screen)
[ "$before" = "$after" ] || {
  fail "the screen after enlarging differs from the one before"
  diff <(echo "$before") <(echo "$after") | sed 's/^/  | /' || true
}
# The two keys moved the bar to TOOLBOX; the click opened no help.
keys Enter
expect "║Information ║"
if screen | grep -qF "[ VELDO-FORGE Help ]"; then fail "the click on the notice was acted on"; fi
expect_gone "║Pick             ║"
keys Escape

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "terminal end-to-end: all checks passed"
