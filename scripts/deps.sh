#!/usr/bin/env bash
# Installs from the distribution's packages what is missing for one use:
#   scripts/deps.sh demo   what scripts/demo.sh needs: the compiler, CMake, Ninja,
#                          pkg-config and ncurses, and the demo project's DOS tool
#                          chain: bcc with bin86 (its assembler and linker), nasm,
#                          and dosbox to run the program
#   scripts/deps.sh test   everything scripts/test.sh runs (the default): also
#                          GoogleTest, Google Benchmark, tmux, zip and unzip, python3,
#                          man-db (the manual page check), dpkg-dev and file (the
#                          Debian package and its library dependencies), and clang
#                          with its fuzzer runtime (the DOS tool chain too: the tests
#                          build DOS programs with vfmake and run them in DOSBox)
#   scripts/deps.sh bench  what the benchmarks need beyond the build: Google Benchmark,
#                          and makedepend (xutils-dev), which bench/compare_makedepend.sh
#                          runs beside vfgen
# Safe to run again; does nothing when everything is there. As root it installs with
# apt-get, as another user through sudo; without sudo it names the missing packages
# and the command that installs them, and ends with status 1.
set -euo pipefail
mode=${1:-test}
case "$mode" in
  demo) packages=(cmake ninja-build g++ pkg-config libncurses-dev bcc bin86 nasm dosbox) ;;
  test) packages=(cmake ninja-build g++ pkg-config libncurses-dev bcc bin86 nasm dosbox
                  libgtest-dev libbenchmark-dev tmux zip unzip python3 man-db dpkg-dev file
                  util-linux clang) ;;
  bench) packages=(cmake ninja-build g++ pkg-config libncurses-dev libbenchmark-dev xutils-dev) ;;
  *) echo "usage: scripts/deps.sh [demo|test|bench]" >&2; exit 2 ;;
esac

if ! command -v dpkg-query >/dev/null; then
  echo "scripts/deps.sh knows the packages of Debian and its derivatives only; make sure" \
       "these (or your system's equivalents) are installed: ${packages[*]}" >&2
  exit 0
fi
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# clang's fuzzer runtime is packaged per clang version (libclang-rt-<major>-dev on
# newer releases, part of libclang-common-<major>-dev on older ones): the package is
# the one of the clang that is installed, asked for only when the runtime is missing.
fuzzer_runtime_present() {
  local dir
  dir=$(clang -print-resource-dir 2>/dev/null) || return 1
  compgen -G "$dir/lib/*/libclang_rt.fuzzer*.a" >/dev/null
}
clang_runtime_package() {
  local major
  major=$(clang -dumpversion 2>/dev/null | cut -d. -f1)
  [ -n "$major" ] || return 1
  if apt-cache show "libclang-rt-$major-dev" >/dev/null 2>&1; then
    echo "libclang-rt-$major-dev"
  else
    echo "libclang-common-$major-dev"
  fi
}
runtime_needed() {
  [ "$mode" = test ] && command -v clang >/dev/null && ! fuzzer_runtime_present
}

missing() {
  local pkg
  for pkg in "${packages[@]}"; do
    have_pkg "$pkg" || echo "$pkg"
  done
  if runtime_needed; then clang_runtime_package || true; fi
}

mapfile -t need < <(missing)
[ ${#need[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null; then
  SUDO=(sudo)
else
  runtime_note=
  if [ "$mode" = test ] && ! command -v clang >/dev/null; then
    runtime_note=" (and then, for the fuzz targets, the fuzzer runtime of that clang: libclang-rt-<version>-dev)"
  fi
  {
    echo "scripts/deps.sh: missing packages for scripts/$mode.sh: ${need[*]}$runtime_note"
    echo "Not root and no sudo: as root, run"
    echo "  apt-get update && apt-get install ${need[*]}"
    echo "then run this command again."
  } >&2
  exit 1
fi

echo "Installing: ${need[*]}"
"${SUDO[@]}" apt-get update -qq
# The runtime package is looked up again now that the package lists are fresh.
mapfile -t need < <(missing)
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
# clang may have come only now: its runtime after it.
if runtime_needed; then
  runtime=$(clang_runtime_package)
  echo "Installing: $runtime"
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$runtime"
fi
