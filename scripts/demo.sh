#!/usr/bin/env bash
# The ready demo, in a Release build in build-release (CMakePresets.json, preset
# "release"; build preset "demo": VFE, vfmake and the ready demo only, no tests,
# benchmarks or fuzz targets). The demo's shared files are in
# build-release/demo/shared, the sample project in build-release/demo/project, the
# linker script bcclink and dosrun in build-release/demo/tools. Drive C: is
# build-release/demo, so nothing outside the build tree is touched.
#   scripts/demo.sh                  builds what the demo needs and starts VFE on it
#   scripts/demo.sh vfmake [OPTION]  runs vfmake (with those options) in the project:
#                                    bcc, nasm and bcclink build main.COM
#   scripts/demo.sh dosbox           runs the project's main.COM in a DOSBox without a
#                                    window and shows what it printed (tools/dosrun)
# VFE and vfmake find bcclink on PATH: the demo's tools directory is put in front.
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-vfe}
case "$what" in
  vfe | vfmake | dosbox) ;;
  *) echo "usage: scripts/demo.sh [vfmake [OPTION...] | dosbox]" >&2; exit 2 ;;
esac
[ $# -eq 0 ] || shift
bash scripts/deps.sh demo
cmake --preset release >/dev/null
cmake --build --preset demo -j "$(nproc)"
demo="$(pwd)/build-release/demo"
cd "$demo/project"
export VELDO_DRIVES="C:=$demo" VELDOFILES='C:\SHARED' PATH="$demo/tools:$PATH"

case "$what" in
  vfe) exec "$demo/../bin/VFE" ;;
  vfmake) exec "$demo/../bin/vfmake" "$@" ;;
esac

# dosrun (the demo's tools) runs the program in a DOSBox without a window.
program=$(find . -maxdepth 1 -iname main.com -print -quit)
if [ -z "$program" ]; then
  echo "scripts/demo.sh: no main.COM in $demo/project yet: run scripts/demo.sh vfmake first" >&2
  exit 1
fi
exec dosrun "$program"
