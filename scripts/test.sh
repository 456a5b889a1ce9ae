#!/usr/bin/env bash
# Builds everything and runs every test: the plain build (unit, screen, end-to-end and
# packaging tests), then the same tests under AddressSanitizer and UBSan, then the
# fuzz targets briefly over their corpora. The builds are the presets "default"
# (build/), "sanitizers" (build-asan/) and "fuzzing" (build-fuzz/) of
# CMakePresets.json. Every step runs even when an earlier one failed; the last line
# is the verdict over all of them: "N passed, N failed" (", N skipped"), after the
# list of every skipped test with its reason and every failure.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test || exit 1
jobs=$(nproc)
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
summary=()

# build_and_test PRESET LABEL: configure, build and run ctest; a build that fails
# counts as one failure and its tests are not run.
build_and_test() {
  local preset=$1 label=$2
  if cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j "$jobs"; then
    ctest --preset "$preset" -j "$jobs" --output-junit "$results/$preset.xml"
    summary+=(--ctest "$label=$results/$preset.xml")
  else
    summary+=(--step-failed "$label: the build failed")
  fi
}

build_and_test default build
build_and_test sanitizers build-asan

if [ -f tests/fuzz/CMakeLists.txt ]; then
  if cmake --preset fuzzing >/dev/null && cmake --build --preset fuzzing -j "$jobs"; then
    bash scripts/fuzz.sh build-fuzz 5
    summary+=(--fuzz "fuzz targets=build-fuzz/fuzz-results.txt")
  else
    summary+=(--step-failed "build-fuzz: the build failed")
  fi
fi

python3 scripts/test_summary.py "${summary[@]}"
