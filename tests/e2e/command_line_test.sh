#!/usr/bin/env bash
# --help and --version of VFE, rfconv, the installer and vfmake: answered on standard
# output with standard input and output no terminal and no controlling terminal at all,
# status 0, before the drives, the setup or the terminal are looked at. Every other
# argument keeps its old meaning. $1 = build directory, $2 = source directory.
set -uo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }

version=$(sed -n 's/^project(veldo_forge VERSION \([^ ]*\) .*/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] || { echo "no project version in CMakeLists.txt"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home" "$tmp/work"

# Runs a program detached from any terminal; output in $tmp/out, $tmp/err, $tmp/status.
run() {
  (cd "$tmp/work" && env -u TERM HOME="$tmp/home" VELDO_DRIVES='not a drive map' \
     setsid "$@" </dev/null >"$tmp/out" 2>"$tmp/err"; echo $? >"$tmp/status")
}
status_is() { [ "$(cat "$tmp/status")" = "$1" ]; }
out_has() { grep -qF -- "$1" "$tmp/out"; }
err_empty() { [ ! -s "$tmp/err" ]; }
first_line_is() { [ "$(head -n 1 "$tmp/out")" = "$1" ]; }

for prog in VFE rfconv install vfmake; do
  case $prog in
    install) exe="$build/dist/install"; man="vfe-install(1)";;
    *) exe="$build/bin/$prog"; man="$prog(1)";;
  esac
  [ -x "$exe" ] || { fail "no $exe"; continue; }
  run "$exe" --version
  check "$prog --version: status 0" status_is 0
  check "$prog --version: the project's version" first_line_is "$prog (VELDO-FORGE) $version"
  check "$prog --version: one line" [ "$(wc -l <"$tmp/out")" = 1 ]
  check "$prog --version: nothing on standard error" err_empty
  run "$exe" --help
  check "$prog --help: status 0" status_is 0
  check "$prog --help: usage first" bash -c "head -n 1 '$tmp/out' | grep -q '^Usage: $prog '"
  check "$prog --help: VELDO_DRIVES" out_has "VELDO_DRIVES"
  check "$prog --help: the default map for this HOME" out_has "Unset, here: C:=$tmp/home;D:=/"
  check "$prog --help: the manual page" out_has "$man"
  check "$prog --help: nothing on standard error" err_empty
  check "$prog --help: lines fit 80 columns" bash -c "! grep -v 'Unset, here:' '$tmp/out' | awk 'length > 80' | grep -q ."
  # A failed write of the answer is an error, not a silent success.
  (cd "$tmp/work" && setsid "$exe" --help </dev/null >/dev/full 2>/dev/null; echo $? >"$tmp/status")
  check "$prog --help to a full disk: status 1" status_is 1
done

run "$build/bin/VFE" --help
check "VFE --help: VELDOFILES" out_has "VELDOFILES"
check "VFE --help: VISUAL and EDITOR" out_has "VISUAL, EDITOR"
run "$build/dist/install" --help
check "install --help: VELDOFILES" out_has "VELDOFILES"

# HOME unset or the root: the single drive C: = /.
(cd "$tmp/work" && env -u HOME setsid "$build/bin/VFE" --help </dev/null >"$tmp/out" 2>&1)
check "HOME unset: C:=/ alone" grep -qx ".*Unset, here: C:=/" "$tmp/out"
(cd "$tmp/work" && HOME=/ setsid "$build/bin/VFE" --help </dev/null >"$tmp/out" 2>&1)
check "HOME=/: C:=/ alone" grep -qx ".*Unset, here: C:=/" "$tmp/out"

# Any other argument: VFE still wants its terminal (for the help window), so without
# one it says so; the help requests did not need it.
run "$build/bin/VFE" anything
check "VFE with another argument still needs the drives and a terminal" bash -c "! grep -q '^Usage' '$tmp/out'"
check "VFE with another argument: not status 0" bash -c "[ \"\$(cat '$tmp/status')\" != 0 ]"

# rfconv --help in a directory of old response files renames nothing.
touch "$tmp/work/A.LRS" "$tmp/work/b.lrm" "$tmp/work/C.LRL"
for args in "--help" "--version" "x --help"; do
  # shellcheck disable=SC2086
  run "$build/bin/rfconv" $args
  check "rfconv $args renames nothing" [ "$(cd "$tmp/work" && ls | tr '\n' ' ')" = "A.LRS C.LRL b.lrm " ]
done
# ... and without them it still renames (with a drive map that holds the directory).
(cd "$tmp/work" && HOME="$tmp" VELDO_DRIVES= setsid "$build/bin/rfconv" </dev/null >"$tmp/out" 2>&1)
check "rfconv alone renames, C: = HOME by default" [ "$(cd "$tmp/work" && ls | tr '\n' ' ')" = "A.LR1 B.LR2 C.LR3 " ]

[ "$failures" -eq 0 ] && echo "all passed" || { echo "$failures failed"; exit 1; }
