#!/usr/bin/env bash
# The programs under the conditions a shared machine makes: standard output on the
# full device or a pipe nobody reads (vfgen and rfconv: status 1 and a message, the
# files whole), a file size limit during a write (vfgen: the file "not written",
# status 1, no temporary file), every ending signal while VFE shows its screen (it
# ends by the signal, the terminal's modes as they were), and a terminal that cannot
# show the screen (VFE and the installer refuse, naming TERM).
# $1 = build directory, $2 = source directory.
set -uo pipefail
build=$(cd "$1" && pwd)
export LANG=C.UTF-8 LC_ALL=C.UTF-8
command -v tmux >/dev/null || { echo "tmux missing"; exit 1; }
command -v python3 >/dev/null || { echo "python3 missing"; exit 1; }
for f in bin/vfgen bin/rfconv bin/VFE dist/install demo/shared/veldo.ini; do
  [ -e "$build/$f" ] || { echo "not built: $build/$f"; exit 1; }
done
tmp=$(mktemp -d)
sock=hostile-$$-0
tm() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() {
  tm kill-server 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }

# C: is $tmp/c: the demo's shared files in C:\SHARED, its project in C:\PROJ.
fresh() {
  rm -rf "$tmp/c"
  mkdir -p "$tmp/c"
  cp -r "$build/demo/shared" "$tmp/c/SHARED"
  cp -r "$build/demo/project" "$tmp/c/PROJ"
}
# No temporary file of a write anywhere in C:.
no_debris() { [ -z "$(find "$tmp/c" -name '.*.tmp' -print -quit)" ]; }
err_has() { grep -qF -- "$1" "$tmp/err"; }
status_is() { [ "$(cat "$tmp/status")" = "$1" ]; }

# Runs a program in C:\PROJ with standard output to $1: "full" (/dev/full), "closed"
# (a pipe whose reading end is already closed) or a file.
run_to() {
  local sink=$1; shift
  (cd "$tmp/c/PROJ" && VELDO_DRIVES="C:=$tmp/c" VELDOFILES='C:\SHARED' python3 - "$sink" "$@" <<'PY' 2>"$tmp/err"
import os, subprocess, sys
sink, argv = sys.argv[1], sys.argv[2:]
if sink == "full":
    out = os.open("/dev/full", os.O_WRONLY)
elif sink == "closed":
    r, out = os.pipe()
    os.close(r)
else:
    out = os.open(sink, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
# Standard error through a pipe: a file size limit of the program's does not reach it.
ran = subprocess.run(argv, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.PIPE)
sys.stderr.buffer.write(ran.stderr)
sys.exit(ran.returncode)
PY
  echo $? >"$tmp/status")
}

# 1. Standard output that cannot take the result lines.
fresh
run_to "$tmp/normal.out" "$build/bin/vfgen" --name PROJ MAIN.C UTIL.C FAST.ASM
check "vfgen writes normally: status 0" status_is 0
cp "$tmp/c/PROJ/PROJ.VFF" "$tmp/normal.vff"
for sink in full closed; do
  for prog in vfgen rfconv; do
    fresh
    : >"$tmp/c/PROJ/OLD.LRS"
    case $prog in
      vfgen) run_to "$sink" "$build/bin/vfgen" --name PROJ MAIN.C UTIL.C FAST.ASM;;
      rfconv) run_to "$sink" "$build/bin/rfconv";;
    esac
    check "$prog, output $sink: status 1" status_is 1
    check "$prog, output $sink: said on standard error" err_has "$prog: standard output:"
    check "$prog, output $sink: no temporary file" no_debris
    case $prog in
      vfgen) check "vfgen, output $sink: the make file whole" cmp -s "$tmp/c/PROJ/PROJ.VFF" "$tmp/normal.vff";;
      rfconv) check "rfconv, output $sink: the file renamed" [ -e "$tmp/c/PROJ/OLD.LR1" ];;
    esac
  done
done

# 2. A file size limit of nothing: the make file not written, the old one kept.
fresh
printf 'PREVIOUS\r\n' >"$tmp/c/PROJ/PROJ.VFF"
run_to /dev/null bash -c 'ulimit -f 0; exec "$@"' - "$build/bin/vfgen" --name PROJ MAIN.C UTIL.C FAST.ASM
check "vfgen past the size limit: status 1 (not killed)" status_is 1
check "vfgen past the size limit: the make file not written" grep -qF "Can't Write Make File" "$tmp/err"
check "vfgen past the size limit: the old make file kept" [ "$(cat "$tmp/c/PROJ/PROJ.VFF")" = $'PREVIOUS\r' ]
check "vfgen past the size limit: no temporary file" no_debris

# 3. VFE on its screen, ended by each signal whose default ends a program.
modes() { tr ' ' '\n' <"$1" | grep -E '^-?(icanon|echo|icrnl|opost|isig|iexten|ixon)$' | sort; }
start_vfe() {  # extra environment settings
  tm kill-server 2>/dev/null || true
  sock=hostile-$$-$RANDOM
  rm -f "$tmp/exit" "$tmp/pid" "$tmp/stty.before" "$tmp/stty.after"
  tm new-session -d -x 80 -y 25 \
    "cd '$tmp/c/PROJ' && stty -a > '$tmp/stty.before' && printf 'BEFORE-VFE\n'; env $* VELDO_DRIVES='C:=$tmp/c' VELDOFILES='C:\\SHARED' ESCDELAY=25 sh -c 'echo \$\$ > \"$tmp/pid\"; exec \"$build/bin/VFE\"'; echo \$? > '$tmp/exit.part'; stty -a > '$tmp/stty.after'; mv '$tmp/exit.part' '$tmp/exit'; sleep 600"
}
screen() { tm capture-pane -p; }
wait_for() {
  for ((i = 0; i < 80; i++)); do screen | grep -qF -- "$1" && return 0; sleep 0.1; done
  echo "--- waited for: $1"; screen; return 1
}
wait_exit() {
  for ((i = 0; i < 80; i++)); do [ -s "$tmp/exit" ] && return 0; sleep 0.1; done
  echo "--- no exit"; screen; return 1
}
exit_is() { [ "$(cat "$tmp/exit" 2>/dev/null)" = "$1" ]; }
fresh
for sig in QUIT USR1 USR2 ALRM PIPE TERM HUP XCPU; do
  start_vfe TERM=tmux-256color
  wait_for "F1: HELP" || { fail "VFE did not start for SIG$sig"; continue; }
  num=$(kill -l "$sig")
  kill -s "$sig" "$(cat "$tmp/pid")"
  check "SIG$sig ends VFE" wait_exit
  check "SIG$sig: status $((128 + num))" exit_is $((128 + num))
  check "SIG$sig: the shell's screen is back" wait_for "BEFORE-VFE"
  check "SIG$sig: terminal modes restored" diff <(modes "$tmp/stty.before") <(modes "$tmp/stty.after")
  check "SIG$sig: no temporary file" no_debris
done

# 4. A terminal that cannot show the screen: refused before it is touched.
for term in dumb unset; do
  for prog in VFE install; do
    tm kill-server 2>/dev/null || true
    sock=hostile-$$-$RANDOM
    rm -f "$tmp/exit"
    setting="TERM=$term"
    [ "$term" = unset ] && setting="-u TERM"
    exe="$build/bin/VFE"
    [ "$prog" = install ] && exe="$build/dist/install"
    tm new-session -d -x 80 -y 25 \
      "cd '$tmp/c/PROJ' && stty -a > '$tmp/stty.before'; env $setting VELDO_DRIVES='C:=$tmp/c;A:=$build/dist' VELDOFILES='C:\\SHARED' '$exe' 2>&1; echo \$? > '$tmp/exit.part'; stty -a > '$tmp/stty.after'; mv '$tmp/exit.part' '$tmp/exit'; sleep 600"
    check "$prog with TERM $term ends" wait_exit
    check "$prog with TERM $term: status 1" exit_is 1
    check "$prog with TERM $term: the message names TERM" bash -c "tmux -L '$sock' -f /dev/null capture-pane -p -J | grep -qE 'TERM(=dumb| is not set)'"
    check "$prog with TERM $term: terminal modes untouched" diff <(modes "$tmp/stty.before") <(modes "$tmp/stty.after")
  done
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
