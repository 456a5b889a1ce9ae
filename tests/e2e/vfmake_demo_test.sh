#!/usr/bin/env bash
# The demo built for real: its project written once by VFE's screens (tmux, 80x25) and
# once by vfgen, built by vfmake with bcc, nasm and the demo's bcclink, and main.COM
# run in DOSBox (the demo's dosrun), its line checked. On the vfgen copy: a second run
# runs nothing; touching util.h rebuilds main.c and util.c (the dependency lines that
# name it) and then the link, fast.asm not; touching C:\INCLUDE\stdio.h (found
# through the template's include directory) rebuilds main.c and the link; -n runs
# nothing and prints the commands; -B -m 2 -g builds with the model-2 and debug
# switches, and the tiny-model program runs too. Which tools ran, with which
# arguments, is what small wrappers ahead of them on PATH recorded.
# Skips (status 77) when bcc, bin86, nasm or dosbox is missing.
# $1 = build directory, $2 = source directory.
set -euo pipefail
for tool in bcc as86 ld86 nasm dosbox; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/deps.sh test installs bcc, bin86, nasm and dosbox)"
    exit 77
  fi
done
source "$(dirname "$0")/session.sh"
e2e_begin vfmake_demo "${1:-}"
vfmake="$build/bin/vfmake"
vfgen="$build/bin/vfgen"
tools="$build/demo/tools"
for program in "$vfmake" "$vfgen" "$tools/bcclink" "$tools/dosrun"; do
  [ -x "$program" ] || { echo "not built: $program"; exit 1; }
done
want="Hello from the VELDO-FORGE demo: 7 squared is 49, the bytes of the name add up to 794"

# Wrappers that record each start of bcc, nasm and bcclink (one line: the name and
# the arguments) and then start the real program.
log="$work/commands.log"
mkdir "$work/bin"
for tool in bcc nasm bcclink; do
  real=$(command -v "$tool" || echo "$tools/$tool")
  printf '#!/bin/sh\nprintf "%%s\\n" "%s $*" >>"%s"\nexec "%s" "$@"\n' "$tool" "$log" "$real" \
    >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done

# Runs vfmake in the project of drive C: = $1 with the further arguments; its output
# goes to $work/out, its status to $status, what ran to $ran (the log is emptied first).
run_vfmake() {
  local drive=$1
  shift
  : >"$log"
  status=0
  (cd "$drive/project" &&
    env VELDO_DRIVES="C:=$drive" VELDOFILES='C:\SHARED' PATH="$work/bin:$PATH" "$vfmake" "$@") \
    >"$work/out" 2>&1 || status=$?
  ran=$(cat "$log")
}
# The tools that ran: the names of the compiled sources in sorted order (the compiles
# may run side by side), then "link" when bcclink ran after every compile (the bcc
# that bcclink starts is left out); "link too early" when a compile came after it.
ran_words() {
  awk '$1 == "bcclink" { link = NR; next }
       $1 == "nasm" || ($1 == "bcc" && / -c /) { n = split($NF, p, "/"); print p[n]; last = NR }
       END { if (link) print (last > link ? "~link too early" : "~link") }' <<<"$ran" |
    LC_ALL=C sort | sed 's/^~//' | paste -sd' '
}
expect_run() {  # what: the words ran_words should give
  local what=$1 words
  words=$(ran_words)
  if [ "$status" -ne 0 ] || [ "$words" != "$what" ]; then
    fail "vfmake $2: status $status, ran '$words', not '$what'"
    sed 's/^/  | /' "$work/out"
  fi
}
expect_line() {  # drive
  local printed
  printed=$("$tools/dosrun" "$1/project/main.COM") || fail "main.COM's ERRORLEVEL is $?"
  [ "$printed" = "$want" ] || fail "main.COM printed '$printed'"
}
# The command lines of the last full build on $drive, each tool started with the
# switches of one model and debug state: $1 bcc's, $2 nasm's, $3 bcclink's; the link's
# response file holds the lines of $4.
expect_command_lines() {
  local line
  for line in "bcc $1 $drive/project/main.c" "bcc $1 $drive/project/util.c" \
              "nasm $2 $drive/project/fast.asm" "bcclink $3 @main.LNK"; do
    grep -qxF -- "$line" <<<"$ran" || fail "no command line '$line' among: $ran"
  done
  same_lines "$drive/project/main.LNK" "$drive/project/$4" || fail "main.LNK is not $4"
}
# Whether two text files hold the same lines, whatever their line ends.
same_lines() { cmp -s <(tr -d '\r' <"$1") <(tr -d '\r' <"$2"); }
# Sets every file of the drive two minutes back, so that a touch makes one newer
# than what was built from it, whatever the file system's clock resolution.
age() { find "$1" -type f -exec touch -d '-2 minutes' {} +; }

# 1. VFE's screens write the project; vfmake builds it; DOSBox runs it.
drive="$work/vfe"
cp -r "$build/demo/." "$drive/"
vfe_drive=$drive vfe_dir="$drive/project" start_vfe
write_demo_project
expect "Clear+ List File Written!"
keys Enter
expect_gone "[ =====Press Any Key===== ]"
keys M-x
for i in $(seq 30); do screen | grep -qF "exit=" && break; sleep 0.1; done
[ -f "$drive/project/main.VFF" ] || fail "VFE wrote no main.VFF"
run_vfmake "$drive"
expect_run "fast.asm main.c util.c link" "on VFE's make file"
expect_line "$drive"

# 2. vfgen writes the same project on a second drive.
drive="$work/vfgen"
cp -r "$build/demo/." "$drive/"
(cd "$drive/project" &&
  VELDO_DRIVES="C:=$drive" VELDOFILES='C:\SHARED' "$vfgen" main.c util.c fast.asm >/dev/null) ||
  fail "vfgen failed"
run_vfmake "$drive"
expect_run "fast.asm main.c util.c link" "on vfgen's make file"
expect_line "$drive"
expect_command_lines "-c -Md -ansi -I../include" "-f as86" "-Md" main.LR1

run_vfmake "$drive"
expect_run "" "right after the build"

age "$drive"
touch "$drive/project/util.h"
run_vfmake "$drive"
expect_run "main.c util.c link" "after util.h changed"

age "$drive"
touch "$drive/include/stdio.h"
run_vfmake "$drive"
expect_run "main.c link" "after C:\\INCLUDE\\stdio.h changed"

# -n: the commands are printed, none runs, no file changes.
age "$drive"
touch "$drive/project/util.h"
before=$(ls -l --time-style=full-iso "$drive/project")
run_vfmake "$drive" -n
expect_run "" "-n"
for word in "bcc -c -Md -ansi -I../include" main.c util.c bcclink; do
  grep -qF -- "$word" "$work/out" || fail "vfmake -n does not print $word"
done
grep -qF fast.asm "$work/out" && fail "vfmake -n prints fast.asm's command"
[ "$(ls -l --time-style=full-iso "$drive/project")" = "$before" ] || fail "vfmake -n changed the project"

# -B -m 2 -g: everything again, with the model-2 and debug switches.
run_vfmake "$drive" -B -m 2 -g
expect_run "fast.asm main.c util.c link" "-B -m 2 -g"
expect_command_lines "-c -Md -g -ansi -I../include" "-f as86 -g" "-Md -i" main.LR2
expect_line "$drive"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "vfmake on the demo: ok"
