#!/usr/bin/env bash
# Runs every fuzz target over its seed corpus for a bounded time.
#   scripts/fuzz.sh BUILD_DIR SECONDS_PER_TARGET
# A short run (a few seconds) is the regression test the test command does; run it
# longer to search for new faults (new inputs go to BUILD_DIR/fuzz-corpus/<target>).
# Each target's verdict is also a line "passed NAME" or "failed NAME" in
# BUILD_DIR/fuzz-results.txt (made new by each run), which scripts/test.sh counts.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-fuzz}")
secs=${2:-5}
shopt -s nullglob
status=0
results=$build/fuzz-results.txt
: >"$results"
for target in "$build"/fuzz/*_fuzz; do
  name=$(basename "$target")
  seeds=$PWD/tests/fuzz/corpus/$name
  work=$build/fuzz-corpus/$name
  mkdir -p "$work" "$seeds"
  echo "== $name ($secs s)"
  if ! ASAN_OPTIONS=detect_leaks=1 "$target" -max_total_time="$secs" -timeout=1 \
       -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/fuzz-" "$work" "$seeds" >"$build/fuzz-$name.log" 2>&1; then
    echo "FAILED: $name"; tail -n 40 "$build/fuzz-$name.log"; status=1
    echo "failed $name" >>"$results"
  else
    echo "passed $name" >>"$results"
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$build/fuzz-$name.log" | tail -n 2 || true
  fi
done
exit $status
