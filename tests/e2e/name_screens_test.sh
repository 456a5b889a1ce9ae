#!/usr/bin/env bash
# MAKE / "File Names" in a real terminal (tmux, 80x25): the names menu shows its two
# items; "Default Names" with nothing picked says so on the help bar; "Unique Names"
# opens the form with its seven labels, a typed make-file name is accepted with Ctrl+J
# (Ctrl+Enter) and the other names follow it, as the next opening of the form shows;
# the map and definition names start from what was accepted for them (blank).
# $1 = build directory, $2 = source directory.
set -euo pipefail
source "$(dirname "$0")/session.sh"
e2e_begin name_screens "${1:-}"
copy_demo
start_vfe

labels=("       Make file name: " " Executable file name: " "        Map file name: "
        "        Def file name: " "    Lib Res file name: " "    PC-Lint file name: "
        "     Clear+ file name: ")

expect "GLOBAL Setup"
keys M-m
expect "File Names"
keys f
expect "Default Names"
expect "Unique Names"
keys d
expect "No Files To Process."
expect_gone "Default Names"

keys M-m
expect "File Names"
keys f
expect "Unique Names"
keys u
expect "[ Choose Unique File Names ]"
expect "[ <Ctrl>+<Enter> To Accept.  Blanks Will Take Make File Name ]"
for label in "${labels[@]}"; do expect "$label"; done
keys -l "DEMO"
keys C-j
expect_gone "[ Choose Unique File Names ]"

keys M-m
expect "File Names"
keys f
expect "Unique Names"
keys u
expect "[ Choose Unique File Names ]"
for i in 0 1 4 5 6; do expect "${labels[$i]}DEMO"; done
for i in 2 3; do expect "${labels[$i]}   "; expect_gone "${labels[$i]}DEMO"; done
keys Escape
expect_gone "[ Choose Unique File Names ]"

# The form changed the remembered map name: leave without saving.
keys M-x
for i in $(seq 30); do
  if screen | grep -qF "exit="; then break; fi
  if screen | grep -qF "Don't Save Setup" || screen | grep -qF "Save Current Setup"; then
    keys n
  fi
  sleep 0.1
done
expect "exit=0"

if [ "$failures" -ne 0 ]; then
  echo "name_screens_test: $failures failure(s)"
  exit 1
fi
echo "name_screens_test: ok"
