#!/usr/bin/env bash
# MAKE / "VELDO-FORGE===>" in a real terminal (tmux, 80x25). With no names chosen each
# writer shows its own message on the help bar and waits for a key before the next
# one, and the window then holds ">>File names chosen?<<" three times (the demo's setup
# writes linker response files: their writer's line tells to make them manually) and
# asks for a key. With a name typed in the unique-names form the make file and the
# response files are written into the project directory.
# $1 = build directory, $2 = source directory.
set -euo pipefail
source "$(dirname "$0")/session.sh"
e2e_begin write_files "${1:-}"
copy_demo
printf 'old\r\n' > "$work/PROJ/MISSING.VF"
start_vfe

# How many lines of the screen show the text.
count() { screen | grep -cF -- "$1" || true; }
expect_count() {
  local what=$1 want=$2 i
  for i in $(seq 30); do
    [ "$(count "$what")" = "$want" ] && return 0
    sleep 0.1
  done
  fail "'$what' shown $(count "$what") times, not $want"
  screen | sed 's/^/  | /'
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
expect "Can't Make Make File Name.  File Not Made.  Press a Key"
expect_count "$names_line" 1
keys Enter
expect "Can't Make PC-Lint File Name."
expect 'MAKE Linker "res" Files MANUALLY!'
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
expect 'Linker "res" Files Written!'
expect "No files with .C or .H extentions."
keys Enter
expect "No files with .C or .H extentions."
keys Enter
expect "[ =====Press Any Key===== ]"
expect_count "$names_line" 2
keys Enter
if [ ! -f "$work/PROJ/DEMO.VFF" ] || ! grep -q "DEMO.COM: \$(TNAMES)" "$work/PROJ/DEMO.VFF"; then
  echo "FAIL: DEMO.VFF not written as expected"
  failures=$((failures + 1))
fi
[ -f "$work/PROJ/DEMO.LR1" ] || fail "DEMO.LR1 not written"

keys M-x
sleep 0.5
if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "write files end to end: ok"
