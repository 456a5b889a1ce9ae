#!/usr/bin/env bash
# SETUP / Settings in a real terminal (tmux, 80x25): the text editor field is emptied
# with Ctrl+Y, typed anew and the form accepted with Ctrl+J (Ctrl+Enter); SETUP / Save
# writes veldo.ini, and the file holds the new text at offset 1760 and is otherwise the
# same as saved just before the edit.
# $1 = build directory, $2 = source directory.
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
vfe="$build/bin/VFE"
demo="$build/demo/shared"
[ -x "$vfe" ] || { echo "VFE not built: $vfe"; exit 1; }
[ -f "$demo/veldo.ini" ] || { echo "demo not built: $demo"; exit 1; }
command -v tmux >/dev/null || { echo "tmux not installed"; exit 1; }
command -v python3 >/dev/null || { echo "python3 not installed"; exit 1; }

export LANG=C.UTF-8 LC_ALL=C.UTF-8
sock="setup_form_$$_$RANDOM"
work=$(mktemp -d)
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A private drive C: with the demo's shared files and its project.
cp -r "$demo" "$work/SHARED"
cp -r "$build/demo/project" "$work/PROJ"
ini="$work/SHARED/veldo.ini"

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
expect_gone() {
  local what=$1 i
  for i in $(seq 50); do
    if ! screen | grep -qF -- "$what"; then return 0; fi
    sleep 0.1
  done
  echo "FAIL: screen still shows: $what"
  failures=$((failures + 1))
  return 1
}
expect "GLOBAL Setup"
# SETUP / Save first, so that what start-up refreshed in the record (the code
# extensions taken from the project macros) is on disk before the edit.
keys s
expect "Settings"
keys a
expect "New Setup Saved"
cp "$ini" "$work/before.ini"

# Still in the SETUP pull-down: Settings.
keys s
expect "[ Set Up VF Files ]"
keys C-y
keys -l "myedit -n"
expect "MYEDIT -N"
keys C-j
expect_gone "[ Set Up VF Files ]"
expect "Settings"
keys a
expect "New Setup Saved"
keys M-x
expect "exit=0"

python3 - "$work/before.ini" "$ini" <<'PY' || failures=$((failures + 1))
import sys
before = open(sys.argv[1], "rb").read()
after = open(sys.argv[2], "rb").read()
ok = True
if len(after) != 1810:
    print("FAIL: veldo.ini is", len(after), "bytes"); ok = False
text = b"MYEDIT -N\0"
if after[1760:1760 + len(text)] != text:
    print("FAIL: offset 1760 holds", after[1760:1810]); ok = False
for i in range(min(len(before), len(after))):
    if 1760 <= i < 1760 + len(text):
        continue
    if before[i] != after[i]:
        print("FAIL: byte", i, "changed from", before[i], "to", after[i]); ok = False
sys.exit(0 if ok else 1)
PY

if [ "$failures" -ne 0 ]; then
  echo "setup_form_test: $failures failure(s)"
  exit 1
fi
echo "setup_form_test: ok"
