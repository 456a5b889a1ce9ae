#!/usr/bin/env bash
# vfmake --dosbox on a project that vfgen writes: the compiler and the linker are small
# DOS programs this test builds with bcc -Md, reached inside DOSBox through the PATH
# that C:\AUTOEXEC.BAT sets. One DOSBox session for the whole build, none when nothing
# is out of date; touching a header rebuilds the source that names it and the link; a
# failing tool stops the batch and is named with its output, status 1; a tool DOSBox
# cannot find is named too. $1 = build directory, $2 = source directory.
set -uo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }

for tool in bcc dosbox; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/deps.sh test installs it)"; exit 1; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
work="$tmp/drive"
mkdir -p "$work/TOOLS" "$work/PROJ" "$tmp/home"

# The compiler: the last argument is the source; it writes BASE.OBJ in the current
# directory, and fails (status 3, after beginning the object) on a line with #error.
cat >"$tmp/doscc.c" <<'C'
#include <stdio.h>
#include <string.h>
int main(argc, argv) int argc; char **argv; {
  char obj[80]; char line[200]; char *src, *base, *p; FILE *in, *out; int i;
  src = 0;
  for (i = 1; i < argc; i++) if (argv[i][0] != '-') src = argv[i];
  if (!src) { printf("doscc: no source\n"); return 2; }
  in = fopen(src, "r");
  if (!in) { printf("doscc: cannot read %s\n", src); return 4; }
  base = src;
  for (p = src; *p; p++) if (*p == '\\' || *p == ':') base = p + 1;
  strncpy(obj, base, 70); obj[70] = 0;
  p = strchr(obj, '.'); if (p) *p = 0;
  strcat(obj, ".OBJ");
  out = fopen(obj, "w");
  if (!out) { printf("doscc: cannot write %s\n", obj); return 5; }
  fprintf(out, "object of %s with", src);
  for (i = 1; i < argc; i++) if (argv[i][0] == '-') fprintf(out, " %s", argv[i]);
  fprintf(out, "\n");
  while (fgets(line, sizeof line, in)) {
    if (strstr(line, "#error")) { printf("doscc: %s: error: %s", src, line); fclose(in); fclose(out); return 3; }
  }
  fclose(in); fclose(out);
  printf("doscc: %s -> %s\n", src, obj);
  return 0;
}
C
# The linker: @RESPONSE with the objects joined by "+", then the executable's name.
cat >"$tmp/doslink.c" <<'C'
#include <stdio.h>
#include <string.h>
int chop(line) char *line; {
  int n = strlen(line);
  while (n > 0 && (line[n-1] == '\n' || line[n-1] == '\r')) line[--n] = 0;
  return n;
}
int main(argc, argv) int argc; char **argv; {
  char line[200]; char exe[90]; FILE *rsp, *out; int objects, n;
  if (argc < 2 || argv[1][0] != '@') { printf("doslink: usage: doslink @FILE\n"); return 2; }
  rsp = fopen(argv[1] + 1, "r");
  if (!rsp) { printf("doslink: cannot read %s\n", argv[1] + 1); return 4; }
  objects = 0;
  while (fgets(line, sizeof line, rsp)) {
    n = chop(line);
    objects++;
    if (n == 0 || line[n-1] != '+') break;
  }
  if (!fgets(line, sizeof line, rsp)) { printf("doslink: no executable name\n"); return 5; }
  chop(line);
  strncpy(exe, line, 80); exe[80] = 0; strcat(exe, ".EXE");
  fclose(rsp);
  out = fopen(exe, "w");
  if (!out) { printf("doslink: cannot write %s\n", exe); return 6; }
  fprintf(out, "linked %d objects\n", objects);
  fclose(out);
  printf("doslink: %d objects -> %s\n", objects, exe);
  return 0;
}
C
(cd "$tmp" && bcc -Md -o "$work/TOOLS/DOSCC.COM" doscc.c && bcc -Md -o "$work/TOOLS/DOSLINK.COM" doslink.c) ||
  { echo "FAIL: bcc -Md cannot build the DOS tools"; exit 1; }
printf 'SET PATH=Z:\\;C:\\TOOLS\r\n' >"$work/AUTOEXEC.BAT"

# The setup: the demo's, with these tools as language 1 and the linker.
cp -r "$build/demo/shared" "$work/SHARED"
printf '%s\r\n' doscc -c -ms -mm -ml -nodebug -debug '' '' OBJ C \
  '' '' '' '' '' '' '' '' '' '' '' \
  '' '' '' '' '' '' '' '' '' '' '' \
  doslink '' '' '' '' '' '' '' '' EXE OBJ \
  '' '' '' '' '' '' '' '' '' lib obj >"$work/SHARED/LASTMACS.VF"
printf '#include "UTIL.H"\r\nint main() { return util(); }\r\n' >"$work/PROJ/MAIN.C"
printf 'int util() { return 0; }\r\n' >"$work/PROJ/UTIL.C"
printf 'int util();\r\n' >"$work/PROJ/UTIL.H"

# Each start of DOSBox is counted by a wrapper named in VFMAKE_DOSBOX.
cat >"$tmp/dosbox" <<SH
#!/bin/sh
echo start >>"$tmp/sessions"
exec "$(command -v dosbox)" "\$@"
SH
chmod +x "$tmp/dosbox"
env_run() {
  (cd "$work/PROJ" && env HOME="$tmp/home" VELDO_DRIVES="C:=$work" VELDOFILES='C:\SHARED' \
     VFMAKE_DOSBOX="$tmp/dosbox" "$@" </dev/null >"$tmp/out" 2>"$tmp/err"; echo $? >"$tmp/status")
}
vfmake() { rm -f "$tmp/sessions"; env_run timeout 120 "$build/bin/vfmake" --dosbox "$@"; }
sessions() { [ -f "$tmp/sessions" ] && wc -l <"$tmp/sessions" || echo 0; }
status_is() { [ "$(cat "$tmp/status")" = "$1" ]; }
out_has() { grep -qF -- "$1" "$tmp/out"; }
err_has() { grep -qF -- "$1" "$tmp/err"; }
out_lacks() { ! grep -qF -- "$1" "$tmp/out"; }

env_run "$build/bin/vfgen" MAIN.C UTIL.C
check "vfgen wrote MAIN.VFF" [ -f "$work/PROJ/MAIN.VFF" ]
# The sources are older than anything the build makes.
touch -d '1 hour ago' "$work/PROJ/MAIN.C" "$work/PROJ/UTIL.C" "$work/PROJ/UTIL.H"

vfmake
check "build: status 0" status_is 0
check "build: one DOSBox session" [ "$(sessions)" = 1 ]
check "build: the compiler's output for MAIN.C" out_has 'doscc: C:\PROJ\MAIN.C -> MAIN.OBJ'
check "build: the compiler's output for UTIL.C" out_has 'doscc: C:\PROJ\UTIL.C -> UTIL.OBJ'
check "build: the linker read the response file" out_has 'doslink: 2 objects -> MAIN.EXE'
check "build: the commands are shown" grep -qE 'doslink +@MAIN.LNK' "$tmp/out"
check "build: no DOSBox banner or log" out_lacks 'DOSBox'
check "build: the objects and the program" [ -f "$work/PROJ/MAIN.OBJ" ] && [ -f "$work/PROJ/UTIL.OBJ" ] && [ -f "$work/PROJ/MAIN.EXE" ]
check "build: model 1 without debug" grep -q 'with -c -ms -nodebug' "$work/PROJ/MAIN.OBJ"
check "build: the batch directory is gone" [ -z "$(ls -d "$work"/PROJ/VFMK* 2>/dev/null)" ]
check "build: DOSBox wrote no configuration of its own" [ -z "$(ls -A "$tmp/home")" ]

vfmake
check "second run: status 0" status_is 0
check "second run: nothing to do" out_has 'nothing to do: everything is up to date'
check "second run: no DOSBox session" [ "$(sessions)" = 0 ]

touch "$work/PROJ/UTIL.H"
vfmake -m 2 -g
check "header touched: status 0" status_is 0
check "header touched: one session" [ "$(sessions)" = 1 ]
check "header touched: the source naming it" out_has 'doscc: C:\PROJ\MAIN.C -> MAIN.OBJ'
check "header touched: not the other source" out_lacks 'UTIL.C'
check "header touched: then the link" out_has 'doslink: 2 objects -> MAIN.EXE'
check "header touched: model 2 with debug" grep -q 'with -c -mm -debug' "$work/PROJ/MAIN.OBJ"

printf 'int util() { return 0; }\r\n#error not today\r\n' >"$work/PROJ/UTIL.C"
vfmake
check "failing tool: status 1" status_is 1
check "failing tool: one session" [ "$(sessions)" = 1 ]
check "failing tool: its output" out_has 'doscc: C:\PROJ\UTIL.C: error: #error not today'
check "failing tool: named with its line and status" err_has 'vfmake: command failed with status 3 (MAIN.VFF, line '
check "failing tool: its half-made object removed" [ ! -f "$work/PROJ/UTIL.OBJ" ]
check "failing tool: the batch stopped before the link" out_lacks 'doslink'

printf 'int util() { return 0; }\r\n' >"$work/PROJ/UTIL.C"
printf 'SET PATH=Z:\\\r\n' >"$work/AUTOEXEC.BAT"
vfmake
check "tool not on the PATH of AUTOEXEC.BAT: status 1" status_is 1
check "tool not on the PATH of AUTOEXEC.BAT: named" err_has 'vfmake: doscc: not found in DOSBox (MAIN.VFF, line '

if [ "$failures" -ne 0 ]; then
  echo "--- out"; cat "$tmp/out"; echo "--- err"; cat "$tmp/err"
  echo "$failures failure(s)"
  exit 1
fi
echo "all passed"
