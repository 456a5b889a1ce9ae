#!/usr/bin/env bash
# Builds what the demo needs and starts VFE on it: a Release build in build-release
# (CMakePresets.json, preset "release"; build preset "demo": VFE and the ready demo
# only, no tests, benchmarks or fuzz targets). The demo's shared files are in
# build-release/demo/shared, the sample project in build-release/demo/project. Drive
# C: is build-release/demo, so nothing outside the build tree is touched.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh demo
cmake --preset release >/dev/null
cmake --build --preset demo -j "$(nproc)"
demo="$(pwd)/build-release/demo"
cd "$demo/project"
VELDO_DRIVES="C:=$demo" VELDOFILES='C:\SHARED' exec "$demo/../bin/VFE"
