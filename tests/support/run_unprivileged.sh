#!/usr/bin/env bash
# Runs the cases of a test binary that need an ordinary user (read-only directories:
# permission bits do not stop the superuser) as the user "nobody" when the tests run
# as root, as CI does. Run as an ordinary user, the test binary itself has run them
# already, so this skips (status 77).
#   run_unprivileged.sh BINARY GTEST_FILTER
# The binary is copied into a fresh directory that nobody owns, which is also its
# TMPDIR and HOME, so the build tree need not be readable by that user.
set -uo pipefail
binary=$1
filter=$2
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: not root: $(basename "$binary") ran these cases as $(id -un) already"
  exit 77
fi
if ! id nobody >/dev/null 2>&1; then
  echo "SKIP: no user nobody to run the read-only-directory cases as"
  exit 77
fi
uid=$(id -u nobody)
gid=$(id -g nobody)
if command -v setpriv >/dev/null; then
  as_nobody=(setpriv --reuid="$uid" --regid="$gid" --clear-groups --inh-caps=-all --)
elif command -v runuser >/dev/null; then
  as_nobody=(runuser -u nobody --)
else
  echo "SKIP: neither setpriv nor runuser is installed (util-linux)"
  exit 77
fi

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$binary" "$dir/"
chown -R "$uid:$gid" "$dir"
chmod 0700 "$dir"
out=$(mktemp)
trap 'rm -rf "$dir" "$out"' EXIT
"${as_nobody[@]}" env HOME="$dir" TMPDIR="$dir" "$dir/$(basename "$binary")" \
  --gtest_filter="$filter" 2>&1 | tee "$out"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then
  exit "$status"
fi
ran=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\..*/\1/p' "$out")
if [ -z "$ran" ] || [ "$ran" -eq 0 ]; then
  echo "FAIL: the filter $filter ran no case"
  exit 1
fi
if grep -q '^\[  SKIPPED \]' "$out"; then
  echo "FAIL: cases were skipped as $(id -un nobody) too"
  exit 1
fi
