#!/usr/bin/env bash
# Whole processes side by side on one generated tree, as a user runs them: vfgen
# writing the project's files, makedepend -Y listing the same sources' headers (in
# chunks: it takes at most 2,048 sources a run), and cat reading every source and
# header once (the floor: what reading the files costs). The three run interleaved, in
# a different order each round; the medians and their ratios are printed, with the
# load average before and after.
#
# Usage: bench/compare_makedepend.sh [SOURCES [ROUNDS]]   (defaults 5000 and 11)
# Environment: VFGEN and BENCH_TREE name the programs (default: build/bin/vfgen and
# build/bin/bench_tree of this tree); makedepend comes from scripts/deps.sh bench.
set -euo pipefail
sources=${1:-5000}
rounds=${2:-11}
here=$(cd "$(dirname "$0")/.." && pwd)
vfgen=${VFGEN:-$here/build/bin/vfgen}
bench_tree=${BENCH_TREE:-$here/build/bin/bench_tree}
chunk=1000

for tool in "$vfgen" "$bench_tree"; do
  [ -x "$tool" ] || { echo "compare_makedepend: $tool not built (cmake --build --preset default)" >&2; exit 2; }
done
command -v makedepend >/dev/null || { echo "compare_makedepend: makedepend missing (scripts/deps.sh bench)" >&2; exit 2; }

root=$(mktemp -d /tmp/veldo_compare_XXXXXX)
trap 'rm -rf "$root"' EXIT
"$bench_tree" "$root" "$sources"
cd "$root/PROJ"
shopt -s nullglob
source_files=(S*.C)
header_files=(*.h ../INC/*.h)
export VELDO_DRIVES="C:=$root" VELDOFILES='C:\SHARED'

run_vfgen() { "$vfgen" --name BENCH "${source_files[@]}" >/dev/null 2>&1; }
run_makedepend() {
  local i
  for ((i = 0; i < ${#source_files[@]}; i += chunk)); do
    makedepend -Y -f- -I../INC -- "${source_files[@]:i:chunk}" >/dev/null 2>&1
  done
}
run_cat() { cat "${source_files[@]}" "${header_files[@]}" >/dev/null; }

# Milliseconds a run of $1 took.
timed() {
  local start=$EPOCHREALTIME
  "$1"
  local end=$EPOCHREALTIME
  echo $(( (${end/./} - ${start/./}) / 1000 ))
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

tools=(run_vfgen run_makedepend run_cat)
declare -A times
echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$sources sources, ${#header_files[@]} headers, $rounds rounds"
run_vfgen; run_makedepend; run_cat  # warm the page cache
for ((r = 0; r < rounds; ++r)); do
  for ((k = 0; k < ${#tools[@]}; ++k)); do
    tool=${tools[(r + k) % ${#tools[@]}]}
    times[$tool]+="$(timed "$tool") "
  done
done
echo "Load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
# shellcheck disable=SC2086
v=$(median ${times[run_vfgen]}); m=$(median ${times[run_makedepend]}); c=$(median ${times[run_cat]})
printf 'median ms: vfgen %s   makedepend -Y %s   cat %s\n' "$v" "$m" "$c"
awk -v v="$v" -v m="$m" -v c="$c" 'BEGIN { printf "vfgen / makedepend = %.2fx   vfgen / cat = %.2fx\n", v / m, (c > 0 ? v / c : 0) }'
