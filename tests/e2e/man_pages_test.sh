#!/usr/bin/env bash
# The installed manual pages: each one formats with `man --warnings -l` without a
# warning and shows its NAME and SYNOPSIS. Skipped (status 77) without man.
# $1 = build directory, $2 = source directory.
set -uo pipefail
build=$(cd "$1" && pwd)
src=$(cd "${2:?source directory}" && pwd)
# shellcheck source=/dev/null
source "$build/packaging/installed.sh" || { echo "FAIL: $build/packaging/installed.sh"; exit 1; }
if ! command -v man >/dev/null; then
  echo "SKIP: man is not installed (scripts/deps.sh test installs man-db)"
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
man1=$tmp/prefix/$mandir/man1
for page in "${man_pages[@]}"; do
  file=$man1/$page
  [ -f "$file" ] || { fail "$page not installed"; continue; }
  # The warnings come on standard error; the page itself on standard output.
  if ! LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" >"$tmp/out" 2>"$tmp/err"; then
    fail "$page: man failed"; cat "$tmp/err"; continue
  fi
  if [ -s "$tmp/err" ]; then
    fail "$page: warnings"; cat "$tmp/err"; continue
  fi
  name=${page%.1.gz}
  if ! grep -q '^NAME' "$tmp/out" || ! grep -q '^SYNOPSIS' "$tmp/out" ||
     ! grep -qF "$name" "$tmp/out"; then
    fail "$page: no NAME or SYNOPSIS naming $name"; head -20 "$tmp/out"; continue
  fi
  echo "ok: $page"
done
# The pages agree with the programs: the footer carries the programs' version, no page
# names an installation prefix, every option a program's usage line names is in its
# page, and VFE's page points to the other programs.
version=$("$build/bin/VFE" --version | sed -n 's/^VFE (VELDO-FORGE) //p')
[ -n "$version" ] || fail "no version from VFE --version"
declare -A program_of=([VFE.1]=VFE [rfconv.1]=rfconv [vfgen.1]=vfgen [vfe-install.1]=install [vfmake.1]=vfmake)
for page in "${man_pages[@]}"; do
  source_page=$src/docs/man/${page%.gz}
  th=$(head -1 "$source_page")
  [[ $th == *"\"VELDO-FORGE $version\""* ]] || fail "$page: footer $th lacks VELDO-FORGE $version"
  [[ $th =~ \ 20[0-9][0-9]\  ]] || fail "$page: footer $th has no year"
  # (/usr and /usr/local may be named as examples of prefixes, never as a path.)
  prefixed=$(grep -nE '/usr/[^ )]*/' "$source_page")
  [ -z "$prefixed" ] || fail "$page names an installation prefix: $prefixed"
  program=${program_of[${page%.gz}]:-}
  [ -n "$program" ] || continue
  text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$man1/$page" 2>/dev/null)
  for option in $("$build/bin/$program" --help | head -2 | grep -oE '(^|[ [|])(-[a-zA-Z]|--[a-z-]+|/\?)' | tr -d ' [|' | sort -u); do
    grep -qF -- "$option" <<<"$text" || fail "$page does not name $option of $program --help"
  done
done
vfe_see_also=$(sed -n '/^\.SH SEE ALSO/,/^\.SH/p' "$src/docs/man/VFE.1")
for other in vfe\\-install vfgen vfmake rfconv; do
  grep -qF "$other (1)" <<<"$vfe_see_also" || fail "VFE(1) SEE ALSO does not name $other"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures page(s) failed"
  exit 1
fi
echo "every manual page formats cleanly"
