#!/usr/bin/env bash
# Builds everything and runs every test: the plain build (unit, screen and end-to-end
# tests), then the same unit and screen tests under AddressSanitizer and UBSan, then
# the fuzz targets briefly over their corpora.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELDO_SANITIZE=ON -DVELDO_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j "$jobs")

if [ -f tests/fuzz/CMakeLists.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELDO_FUZZ=ON -DVELDO_TESTS=OFF -DVELDO_BENCH=OFF >/dev/null
  cmake --build build-fuzz -j "$jobs" --target fuzz_all
  bash scripts/fuzz.sh build-fuzz 5
fi
