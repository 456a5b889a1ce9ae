#!/usr/bin/env bash
# The installed manual pages: each one formats with `man --warnings -l` without a
# warning and shows its NAME and SYNOPSIS. Skipped (status 77) without man.
# $1 = build directory, $2 = source directory.
set -uo pipefail
build=$(cd "$1" && pwd)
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
if [ "$failures" -ne 0 ]; then
  echo "$failures page(s) failed"
  exit 1
fi
echo "every manual page formats cleanly"
