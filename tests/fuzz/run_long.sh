#!/usr/bin/env bash
# Long fuzzing runs, several targets at a time at low priority.
#   tests/fuzz/run_long.sh BUILD_DIR SECONDS JOBS [TARGET...]
# Without TARGET names every target of BUILD_DIR/fuzz runs. Each run starts from its
# seed corpus (tests/fuzz/corpus/<target>) and the inputs kept by earlier runs
# (BUILD_DIR/fuzz-corpus/<target>); its log is BUILD_DIR/fuzz-long/<target>.log and a
# crashing, leaking or hanging input is saved as BUILD_DIR/fuzz-long/<target>-crash-...
# At the end a table gives each target's executions and coverage (cov/ft of DONE).
set -uo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:?build dir}")
secs=${2:-600}
jobs=${3:-4}
shift 3 || shift $#
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$build"/fuzz/*_fuzz; do targets+=("$(basename "$t")"); done
fi
out=$build/fuzz-long
mkdir -p "$out"

run_one() {
  local name=$1
  local seeds=$PWD/tests/fuzz/corpus/$name work=$build/fuzz-corpus/$name
  mkdir -p "$seeds" "$work"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    nice -n 10 "$build/fuzz/$name" -max_total_time="$secs" -timeout=1 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$out/$name-" "$work" "$seeds" >"$out/$name.log" 2>&1
  echo $? >"$out/$name.rc"
}

running=0
for name in "${targets[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait

status=0
printf '%-28s %6s %12s %8s %8s\n' target rc executions cov ft
for name in "${targets[@]}"; do
  rc=$(cat "$out/$name.rc" 2>/dev/null || echo '?')
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name.log" | tail -n 1)
  done_line=$(grep -E '^#[0-9]+.*DONE' "$out/$name.log" | tail -n 1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done_line")
  printf '%-28s %6s %12s %8s %8s\n' "$name" "$rc" "${execs:--}" "${cov:--}" "${ft:--}"
  [ "$rc" = 0 ] || status=1
done
exit $status
