#!/usr/bin/env bash
# MAKE / "VELDO-FORGE===>" in a real terminal (tmux, 80x25). With no names chosen each
# writer shows its own message on the help bar and waits for a key before the next
# one, and the window then holds ">>File names chosen?<<" three times and asks for a
# key. With a name typed in the unique-names form the make file is written into the
# project directory.
# $1 = build directory, $2 = source directory.
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
vfe="$build/bin/VFE"
demo="$build/demo/shared"
[ -x "$vfe" ] || { echo "VFE not built: $vfe"; exit 1; }
[ -f "$demo/veldo.ini" ] || { echo "demo not built: $demo"; exit 1; }
command -v tmux >/dev/null || { echo "tmux not installed"; exit 1; }

export LANG=C.UTF-8 LC_ALL=C.UTF-8
sock="write_files_$$_$RANDOM"
work=$(mktemp -d)
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp -r "$demo" "$work/SHARED"
cp -r "$build/demo/project" "$work/PROJ"
printf 'old\r\n' > "$work/PROJ/MISSING.VF"

tmux -L "$sock" -f /dev/null new-session -d -x 80 -y 25 -s vfe \
  "cd '$work/PROJ' && env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=tmux-256color ESCDELAY=25 VELDO_DRIVES='C:=$work' VELDOFILES='C:\\SHARED' '$vfe'; echo \"exit=\$?\"; sleep 60"

failures=0
screen() { tmux -L "$sock" capture-pane -p -t vfe; }
keys() { tmux -L "$sock" send-keys -t vfe "$@"; }
expect() {
  local what=$1 i
  for i in $(seq 50); do
    if screen | grep -qF -- "$what"; then return 0; fi
    sleep 0.1
  done
  echo "FAIL: screen does not show: $what"
  screen | sed 's/^/  | /'
  failures=$((failures + 1))
  return 1
}
# How many lines of the screen show the text.
count() { screen | grep -cF -- "$1" || true; }
expect_count() {
  local what=$1 want=$2 i
  for i in $(seq 30); do
    [ "$(count "$what")" = "$want" ] && return 0
    sleep 0.1
  done
  echo "FAIL: '$what' shown $(count "$what") times, not $want"
  screen | sed 's/^/  | /'
  failures=$((failures + 1))
  return 1
}
names_line=">>File names chosen?<<"

expect "GLOBAL Setup"
keys M-m
expect "VELDO-FORGE===>"
keys s
expect "[ VELDO-FORGE===> Writing Files ]"
expect "Checking Dependencies:"
expect "Can't Make Executable File Name."
expect_count "$names_line" 0          # the make file writer waits for its key
keys Enter
expect "Can't Make PC-Lint File Name."
expect_count "$names_line" 1
keys Enter
expect "Can't Make Clear+ File Name."
expect_count "$names_line" 2
keys Enter
expect "[ =====Press Any Key===== ]"
expect_count "$names_line" 3
[ -e "$work/PROJ/MISSING.VF" ] && { echo "FAIL: MISSING.VF not deleted"; failures=$((failures + 1)); }
keys Enter
for i in $(seq 30); do screen | grep -qF "Writing Files" || break; sleep 0.1; done
if screen | grep -qF "Writing Files"; then echo "FAIL: window still open"; failures=$((failures + 1)); fi

# Names from the form; nothing picked, so the lists have no files to list.
keys M-m
expect "File Names"
keys f
expect "Unique Names"
keys u
expect "[ Choose Unique File Names ]"
keys -l "DEMO"
keys C-j
for i in $(seq 30); do screen | grep -qF "Choose Unique File Names" || break; sleep 0.1; done
keys Escape
keys M-m
expect "VELDO-FORGE===>"
keys s
expect "VELDO-FORGE Make File Written!"
expect "No files with .C or .H extentions."
keys Enter
expect "No files with .C or .H extentions."
keys Enter
expect "[ =====Press Any Key===== ]"
expect_count "$names_line" 2
keys Enter
if [ ! -f "$work/PROJ/DEMO.VFF" ] || ! grep -q "DEMO.exe: \$(TNAMES)" "$work/PROJ/DEMO.VFF"; then
  echo "FAIL: DEMO.VFF not written as expected"
  failures=$((failures + 1))
fi

keys M-x
sleep 0.5
if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "write files end to end: ok"
