#!/usr/bin/env bash
# VFE end to end in tmux at 80x25: the fatal start without veldo.ini, the command-line
# help, a normal start, the exit question, and a clean exit that gives the terminal
# back as it was. $1 = build directory, $2 = source directory.
set -uo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
export LANG=C.UTF-8 TERM=tmux-256color
command -v tmux >/dev/null || { echo "tmux missing"; exit 1; }
[ -x "$build/bin/VFE" ] || { echo "no $build/bin/VFE"; exit 1; }
[ -x "$build/tools/write_demo_setup" ] || { echo "no $build/tools/write_demo_setup"; exit 1; }

tmp=$(mktemp -d)
sock=vfe-start-$$-0
starts=0
failures=0
tm() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() {
  tm kill-server 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }

# C: is $tmp: the shared files in C:\SHARED, the project in C:\PROJ, C:\EMPTY has none.
mkdir -p "$tmp/SHARED" "$tmp/PROJ" "$tmp/EMPTY"
"$build/tools/write_demo_setup" "$tmp/SHARED/veldo.ini" || exit 1
cp "$src/data/help/veldo.hlp" "$tmp/SHARED/veldo.hlp"
[ -f "$src/data/support/TEMPLATE.VF" ] && cp "$src/data/support/TEMPLATE.VF" "$tmp/SHARED/TEMPLATE.VF"

# Runs VFE in a fresh tmux server from C:\PROJ; the exit status and the terminal
# settings after it land in files.
start() {
  local shared=$1; shift
  # Each start gets a server of its own: a new session on the socket of a server that
  # is still shutting down can meet "server exited unexpectedly".
  tm kill-server 2>/dev/null || true
  starts=$((starts + 1))
  sock=vfe-start-$$-$starts
  rm -f "$tmp/exit" "$tmp/stty.before" "$tmp/stty.after"
  # "-": VELDOFILES unset, so the program's own directory (not on C:) is tried.
  local shared_env="VELDOFILES='$shared'"
  [ "$shared" = - ] && shared_env="-u VELDOFILES"
  tm new-session -d -x 80 -y 25 \
    "cd '$tmp/PROJ' && stty -a > '$tmp/stty.before' && printf 'BEFORE-VFE\n' && env $shared_env VELDO_DRIVES='C:=$tmp' ESCDELAY=25 '$build/bin/VFE' $*; echo \$? > '$tmp/exit.part'; stty -a > '$tmp/stty.after'; mv '$tmp/exit.part' '$tmp/exit'; sleep 600"
}
screen() { tm capture-pane -p; }
keys() { tm send-keys "$@"; sleep 0.3; }
wait_for() {
  local want=$1 limit=${2:-80}
  for ((i = 0; i < limit; i++)); do
    screen | grep -qF -- "$want" && return 0
    sleep 0.1
  done
  echo "--- waited for: $want"; screen; return 1
}
wait_exit() {
  for ((i = 0; i < 80; i++)); do [ -s "$tmp/exit" ] && return 0; sleep 0.1; done
  echo "--- no exit"; screen; return 1
}
status_is() { [ "$(cat "$tmp/exit" 2>/dev/null)" = "$1" ]; }

# 1. No veldo.ini in the shared directory: VF128 with the path, status 3.
start 'C:\EMPTY'
check "VF128 names the missing file" wait_for "VF128: Can't find required files: C:\\EMPTY\\veldo.ini"
check "VF128 ends with status 3" wait_exit
check "status 3" status_is 3
# The line after it (standard error): the directory as DOS and host path, and the ways
# to a setup. Rows joined, as the line is wider than the terminal.
joined_has() { tm capture-pane -p -J | grep -qF -- "$1"; }
check "VF128 hint names both paths" joined_has "Hint: veldo.ini was looked for in C:\EMPTY (host directory $tmp/EMPTY); to get a setup, run vfe-install, or set VELDOFILES"

# 1b. VELDOFILES unset and the program on no drive: VF128 names the host path whole
# (never "<host path>\veldo.ini"), and the hint says why it cannot be read.
start -
check "VF128 ends with status 3 (program on no drive)" wait_exit
check "status 3, program on no drive" status_is 3
check "VF128 with the program's host directory" joined_has "VF128: Can't find required files: $build/bin/veldo.ini"
check "no mixed path" bash -c "! tmux -L '$sock' -f /dev/null capture-pane -p -J | grep -qF '$build/bin\\'"
check "hint for a directory on no drive" joined_has "looked for in $build/bin (a host directory on no DOS drive, so it cannot be read)"

# 2. Any argument: help topic 700, then status 0 without the menu.
start 'C:\SHARED' anything
check "topic 700 shown" wait_for "VFE takes no arguments"
check "no menu behind the help" bash -c "! tmux -L '$sock' capture-pane -p | grep -qF 'F1: HELP'"
keys Escape
check "help ends the program" wait_exit
check "status 0 after help" status_is 0

# 3. A normal start: desktop, menu bar, help bar.
start 'C:\SHARED'
check "menu bar" wait_for "F1: HELP        MAKE          SETUP            TOOLBOX           QUIT"
check "help bar" wait_for "ALT-h:Help Bar  | Executable Files | VELDO-FORGE"
check "desktop fill" bash -c "tmux -L '$sock' capture-pane -p | sed -n 12p | grep -qF '░░░░░░░░░░'"
check "picked count" wait_for "QUIT    0"

# 4. A changed setup (Alt-L) and Esc on the bar: the exit question; Esc there goes back.
keys M-l
check "Alt-L shows libraries" wait_for "|     Libraries    |"
keys Escape
check "exit question" wait_for "Save Current Setup"
keys Escape
check "Esc on the question returns to the menu" bash -c "sleep 0.3; ! tmux -L '$sock' capture-pane -p | grep -qF 'Save Current Setup'"
check "menu again" wait_for "F1: HELP"

# 5. Alt-X: the question again; No ends with status 0, the terminal as it was.
keys M-x
check "Alt-X asks first" wait_for "Save Current Setup"
keys n
check "Alt-X ends the program" wait_exit
check "status 0 after Alt-X" status_is 0
check "the shell's screen is back" wait_for "BEFORE-VFE"
check "no VFE screen left" bash -c "! tmux -L '$sock' capture-pane -p | grep -qF 'ALT-h:Help Bar'"
check "terminal modes restored" diff <(tr ' ' '\n' < "$tmp/stty.before" | grep -E '^-?(icanon|echo|icrnl|opost|isig)$' | sort) \
  <(tr ' ' '\n' < "$tmp/stty.after" | grep -E '^-?(icanon|echo|icrnl|opost|isig)$' | sort)
check "setup not saved after No" cmp -s "$tmp/SHARED/veldo.ini" <("$build/tools/write_demo_setup" /dev/stdout)

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all VFE start checks passed"
