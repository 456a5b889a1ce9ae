#!/usr/bin/env bash
# The demo's tools. bcclink, over a table of response files, against a stand-in bcc
# that prints its arguments one per line: each layout gives bcc the options, -o with
# the executable, the objects and the libraries, every name one argument; a named map
# is bcc's standard output and goes when the link fails; a call without a response
# file, an unreadable one and one without objects are refused. dosrun (when bcc and
# dosbox are installed): a program's line and its ERRORLEVEL come back.
# $1 = build directory, $2 = source directory.
set -uo pipefail
build=$(cd "${1:?build directory}" && pwd)
tools="$build/demo/tools"
[ -x "$tools/bcclink" ] || { echo "demo not built: $tools/bcclink"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir "$work/bin" "$work/link"
cat >"$work/bin/bcc" <<'EOF'
#!/bin/sh
for arg do printf '%s\n' "$arg"; done
exit "${FAKE_BCC_STATUS:-0}"
EOF
chmod +x "$work/bin/bcc"

# Runs bcclink in $work/link on a response file with the text $2 and the options
# $3 (one word each); sets $status and $args (bcc's arguments joined by "|").
link() {
  printf "$2" >"$work/link/$1"
  local options
  read -ra options <<<"$3"
  status=0
  args=$(cd "$work/link" && PATH="$work/bin:$PATH" "$tools/bcclink" "${options[@]}" "@$1" 2>"$work/err") ||
    status=$?
  args=$(paste -sd'|' <<<"$args")
}

# response file | its text | options | bcc's arguments (the map's lines for a map)
table=(
  'A.LNK|fast+\r\nmain+\r\nutil\r\nmain\r\nnul\r\n;\r\nnul.def\r\n|-Md|-Md|-o|main.COM|fast.o|main.o|util.o'
  'B.LNK|a+b,prog,nul;\n|-Md -i|-Md|-i|-o|prog.COM|a.o|b.o'
  'C.LNK|x.o\nout.exe\nnul\nmylib+\nlib/other.a\nnul.def\n||-o|out.exe|x.o|-lmylib|lib/other.a'
  'D.LNK|my obj+\n  dir/two.o  \n\n\n;\n||-o|my obj.COM|my obj.o|dir/two.o'
)
for row in "${table[@]}"; do
  IFS='|' read -r name text options expected <<<"$row"
  link "$name" "$text" "$options"
  [ "$status" -eq 0 ] && [ "$args" = "$expected" ] ||
    fail "$name: status $status, bcc got '$args', not '$expected' ($(cat "$work/err"))"
done

# A map file is bcc's standard output (its linker's -M listing), with ".MAP" added.
link E.LNK 'main\nmain\nmain\n;\n' -Md
[ "$status" -eq 0 ] || fail "E.LNK: status $status"
[ "$(paste -sd'|' "$work/link/main.MAP" 2>/dev/null)" = "-Md|-o|main.COM|main.o|-M" ] ||
  fail "E.LNK: main.MAP holds '$(cat "$work/link/main.MAP" 2>/dev/null)'"
FAKE_BCC_STATUS=3 link F.LNK 'main\nfailed\nfailed\n;\n' -Md
[ "$status" -eq 3 ] || fail "a failed link with a map ends with $status, not bcc's 3"
[ -e "$work/link/failed.MAP" ] && fail "a failed link leaves its map"

# Refusals: status and message.
refusals=(
  '2|usage: bcclink'
  '1|can'"'"'t read the response file'
  '1|names no object file'
)
status=0
(cd "$work/link" && PATH="$work/bin:$PATH" "$tools/bcclink" -Md) 2>"$work/err" || status=$?
results=("$status|$(cat "$work/err")")
status=0
(cd "$work/link" && PATH="$work/bin:$PATH" "$tools/bcclink" @GONE.LNK) 2>"$work/err" || status=$?
results+=("$status|$(cat "$work/err")")
link G.LNK ';\n' ''
results+=("$status|$(cat "$work/err")")
for i in "${!refusals[@]}"; do
  want_status=${refusals[$i]%%|*}
  want_text=${refusals[$i]#*|}
  got_status=${results[$i]%%|*}
  got_text=${results[$i]#*|}
  [ "$got_status" = "$want_status" ] && [[ "$got_text" == *"$want_text"* ]] ||
    fail "refusal $i: status $got_status, '$got_text'; wanted $want_status, '$want_text'"
done

# dosrun: a bcc program's line and its return value.
if command -v bcc >/dev/null && command -v dosbox >/dev/null; then
  mkdir "$work/dos"
  printf '#include <stdio.h>\nint main() { printf("three\\n"); return 3; }\n' >"$work/dos/three.c"
  (cd "$work/dos" && bcc -Md -o THREE.COM three.c) || fail "bcc could not build THREE.COM"
  status=0
  printed=$("$tools/dosrun" "$work/dos/THREE.COM") || status=$?
  [ "$printed" = three ] && [ "$status" -eq 3 ] ||
    fail "dosrun THREE.COM: printed '$printed', status $status"
else
  echo "note: bcc or dosbox is not installed: dosrun not tried (scripts/deps.sh test installs them)"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "demo tools: ok"
