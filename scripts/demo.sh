#!/usr/bin/env bash
# Builds everything and starts VFE on the ready demo made by the build: the shared
# files in build/demo/shared, the sample project in build/demo/project. Drive C: is
# build/demo, so nothing outside the build tree is touched.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
demo="$(pwd)/build/demo"
cd "$demo/project"
VELDO_DRIVES="C:=$demo" VELDOFILES='C:\SHARED' exec "$demo/../bin/VFE"
