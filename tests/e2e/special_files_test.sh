#!/usr/bin/env bash
# VFE in a real terminal (tmux, 80x25) on a hostile tree: a FIFO as veldo.ini ends VFE
# with its missing-setup message at once; a FIFO Y.H that MAIN.C includes is a file
# that cannot be opened ("Can't open file: " and the scan goes on, the make file is
# written, no temporary file stays); a make file that is a symbolic link to a file
# outside every drive is refused ("Can't Open Make File.") and the outside file keeps
# its 1,500 bytes. $1 = build directory, $2 = source directory.
set -uo pipefail
source "$(dirname "$0")/session.sh"
e2e_begin special_files "${1:-}"
key_pause=0.15
outside=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$outside"' EXIT

check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }
no_temporary_files() { [ -z "$(find "$work" -name '.*.tmp' -print -quit)" ]; }
exited_with() {  # status: VFE's exit status, within three seconds
  local i
  for i in $(seq 30); do screen | grep -qF "exit=" && break; sleep 0.1; done
  screen | grep -qF "exit=$1"
}

# 1. veldo.ini is a FIFO: no reader waits on it.
mkdir -p "$work/SHARED" "$work/PROJ"
mkfifo "$work/SHARED/veldo.ini"
start_vfe
expect_tries=15  # a second and a half
expect "VF128: Can't find required files"
check "VFE ends with status 3 when veldo.ini is a FIFO" exited_with 3
check "the FIFO is still a FIFO" test -p "$work/SHARED/veldo.ini"
expect_tries=60
rm -rf "$work/SHARED" "$work/PROJ"

# 2. MAIN.C includes Y.H, which is a FIFO.
copy_demo
printf '#include "Y.H"\r\n#include "MINE.H"\r\nint main(void) { return 0; }\r\n' > "$work/PROJ/MAIN.C"
printf '#define MINE 1\r\n' > "$work/PROJ/MINE.H"
mkfifo "$work/PROJ/Y.H"
printf 'MAIN.OBJ: MAIN.C\r\n         $(L1CC) MAIN.C\r\n' > "$work/PROJ/OLD.VFF"
start_vfe
expect "GLOBAL Setup"
# Edit Old File picks MAIN.C; the unique-names form names the project DEMO.
keys M-m
keys e
expect "[ File To Edit: ]"
keys C-y
keys -l "OLD"
keys Enter
expect "[ Mark Files ]"
keys Escape
expect_gone "[ Mark Files ]"
keys M-m
keys f
expect "Unique Names"
keys u
expect "[ Choose Unique File Names ]"
keys -l "DEMO"
keys C-j
expect_gone "[ Choose Unique File Names ]"
keys Escape
keys M-m
expect "VELDO-FORGE===>"
keys s
expect "Can't open file: "
check "Y.H is named as the file that could not be opened" bash -c "tmux -L '$sock' capture-pane -p -t vfe | grep -F \"Can't open file: \" | grep -qi 'y\.h'"
expect "VELDO-FORGE Make File Written!"
check "the make file is written" grep -q "DEMO.COM: \$(TNAMES)" "$work/PROJ/DEMO.VFF"
check "the make file names Y.H" grep -qi "Y\.H" "$work/PROJ/DEMO.VFF"
check "no temporary file stays" no_temporary_files
check "Y.H is still a FIFO" test -p "$work/PROJ/Y.H"
expect "[ =====Press Any Key===== ]"
keys Enter
expect_gone "Writing Files"

# 3. DEMO.VFF becomes a link to a file outside every drive.
head -c 1500 /dev/urandom > "$outside/precious"
cp "$outside/precious" "$outside/precious.copy"
rm -f "$work/PROJ/DEMO.VFF" "$work/PROJ/DEMO.b-s"
ln -s "$outside/precious" "$work/PROJ/DEMO.VFF"
keys M-m
expect "VELDO-FORGE===>"
keys s
expect "Can't Open Make File."
check "no 'Make File Written!'" bash -c "! tmux -L '$sock' capture-pane -p -t vfe | grep -qF 'Make File Written!'"
check "the outside file is byte for byte as it was" cmp -s "$outside/precious" "$outside/precious.copy"
check "the link is still a link" test -L "$work/PROJ/DEMO.VFF"
check "no temporary file stays" no_temporary_files
check "nothing new outside" [ "$(ls -A "$outside" | wc -l)" = 2 ]
keys Enter
expect "[ =====Press Any Key===== ]"
keys Enter
expect_gone "Writing Files"

keys M-x
sleep 0.5
screen | grep -q "Save Current Setup" && keys n && sleep 0.5
screen | grep -q "Exit" && keys y
check "VFE ends with status 0" exited_with 0

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "special files end to end: ok"
