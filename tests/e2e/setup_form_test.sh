#!/usr/bin/env bash
# SETUP / Settings in a real terminal (tmux, 80x25): the text editor field is emptied
# with Ctrl+Y, typed anew and the form accepted with Ctrl+J (Ctrl+Enter); SETUP / Save
# writes veldo.ini, and the file holds the new text at offset 1760 and is otherwise the
# same as saved just before the edit.
# $1 = build directory, $2 = source directory.
set -euo pipefail
source "$(dirname "$0")/session.sh"
e2e_begin setup_form "${1:-}"
command -v python3 >/dev/null || { echo "python3 not installed"; exit 1; }
copy_demo
ini="$work/SHARED/veldo.ini"
start_vfe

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
