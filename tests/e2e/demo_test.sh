#!/usr/bin/env bash
# The ready demo as scripts/demo.sh starts it (tmux, 80x25): drive C: is a copy of the
# whole build/demo, VFE runs in C:\PROJECT. Picking the project's three sources, taking
# the names from main.c and writing the files finds every header (no "Can't find some
# headers.", no MISSING.VF), writes the files the README's demo section names, and the
# review screen checks exactly the kinds of file that were written.
# $1 = build directory, $2 = source directory.
set -euo pipefail
source "$(dirname "$0")/session.sh"
e2e_begin demo "${1:-}"
source_dir=$(cd "${2:?source directory}" && pwd)
cp -r "$build/demo/." "$work/"
project="$work/project"

# What the README's demo section says the demo writes.
written=(main.VFF main.LR1 main.LR2 main.LR3 main.lnt main.l)
demo_section=$(sed -n '/^## The demo/,/^## /p' "$source_dir/README.md")
for name in "${written[@]}"; do
  grep -qF -- "$name" <<<"$demo_section" || fail "README's demo section does not name $name"
done

vfe_dir=$project start_vfe
write_demo_project
for line in "VELDO-FORGE Make File Written!" 'Linker "res" Files Written!' \
            'PC-Lint ".lnt" File Written!' "Clear+ List File Written!"; do
  expect "$line"
done
screen | grep -qF "Can't find some headers." && fail "the help bar tells of missing headers"
[ -e "$project/MISSING.VF" ] && fail "MISSING.VF written: $(cat "$project/MISSING.VF")"
for name in "${written[@]}"; do
  [ -s "$project/$name" ] || fail "$name not written"
done
# The headers were found in the project and in C:\INCLUDE.
grep -qF 'main.o: C:\project\main.c <stdio.h> util.h' "$project/main.VFF" ||
  fail "main.c's dependency line: $(grep -a 'main.o:' "$project/main.VFF")"
grep -qF 'util.o: C:\project\util.c util.h' "$project/main.VFF" ||
  fail "util.c's dependency line: $(grep -a 'util.o:' "$project/main.VFF")"
grep -qF 'fast.o: C:\project\fast.asm' "$project/main.VFF" ||
  fail "fast.asm's dependency line: $(grep -a 'fast.o:' "$project/main.VFF")"
# nasm takes a lone ";" after the source as a second input file: the demo's setup
# writes none.
grep -qF 'fast.asm ;' "$project/main.VFF" && fail "fast.asm's command line ends in \";\""
grep -qF 'main.COM: $(TNAMES)' "$project/main.VFF" || fail "no link block for main.COM"
# The link line reads the response file; the make tool is not asked to write it.
grep -qF '@main.LNK' "$project/main.VFF" || fail "the link line has no @main.LNK"
grep -q '^!E' "$project/main.VFF" && fail "the make file carries response-file lines"
keys Enter
expect_gone "[ =====Press Any Key===== ]"

# The review screen: the make file, the response files, the map file (named on the
# response files' *M line) and both lists are checked.
grep -qx 'main' <(sed -n 5p "$project/main.LR1" | tr -d '\r') || fail "main.LR1 names no map file"
keys M-r
expect "[ Setup Review Screen: ]"
for label in "Make file:" "Response file:" "Map file:" "PC-Lint file:" "Clear+ file:"; do
  expect "$label  √"
done
keys Enter
expect_gone "[ Setup Review Screen: ]"

keys M-x
sleep 0.5
if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "demo end to end: ok"
