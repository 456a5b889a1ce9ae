#!/usr/bin/env bash
# `cmake --install --strip` into a temporary prefix: the programs in bin/ (stripped,
# no "install" among them), the installer beside its distribution and reached through
# bin/vfe-install, vfak.zip holding the installed programs, the help files, the docs
# and a manual page for every program. The installer is started through the link in
# tmux to show that it finds its distribution from there.
# $1 = build directory, $2 = source directory.
set -uo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
# shellcheck source=/dev/null
source "$build/packaging/installed.sh" || { echo "FAIL: $build/packaging/installed.sh"; exit 1; }

tmp=$(mktemp -d)
sock=veldo-install-tree-$$
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }

p=$tmp/prefix
if ! cmake --install "$build" --prefix "$p" --strip >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

# An ELF file without a symbol table.
stripped() { ! readelf -S -W "$1" 2>/dev/null | grep -q ' \.symtab '; }

bin=$p/$bindir
dist=$p/$distdir
for program in "${programs[@]}"; do
  check "$bindir/$program installed" [ -x "$bin/$program" ] && [ ! -L "$bin/$program" ]
  check "$bindir/$program stripped" stripped "$bin/$program"
  check "$program has a manual page" [ -f "$p/$mandir/man1/$program.1.gz" ]
done
check "no $bindir/install" [ ! -e "$bin/install" ]
expected_bin=$(printf '%s\n' "${programs[@]}" "$installer_command" | sort)
check "$bindir holds the programs and $installer_command only" \
  [ "$(ls -A "$bin" | sort)" = "$expected_bin" ]

check "$distdir/install installed" [ -x "$dist/install" ]
check "$distdir/install stripped" stripped "$dist/install"
check "$installer_command is a relative link" [ -L "$bin/$installer_command" ] && \
  [ "$(readlink "$bin/$installer_command" | cut -c1)" != / ]
check "$installer_command leads to the installer" \
  [ "$(readlink -f "$bin/$installer_command")" = "$(readlink -f "$dist/install")" ]

dist_files=(install SETUP.EXE setup.hlp README.VF)
[ "$zip_made" = 1 ] && dist_files+=(vfak.zip vfutil.zip configs.zip)
for f in "${dist_files[@]}"; do
  check "$distdir/$f" [ -f "$dist/$f" ]
done
expected_dist=$(printf '%s\n' "${dist_files[@]}" | sort)
check "$distdir holds the distribution only" [ "$(ls -A "$dist" | sort)" = "$expected_dist" ]
for f in SETUP.EXE setup.hlp README.VF vfutil.zip configs.zip; do
  [ -f "$build/dist/$f" ] && check "$f as in build/dist" cmp -s "$dist/$f" "$build/dist/$f"
done
if [ "$zip_made" = 1 ]; then
  check "vfak.zip members" [ "$(unzip -Z1 "$dist/vfak.zip" | sort | tr '\n' ' ')" = \
    "RFCONV.EXE VFE VFE.EXE rfconv veldo.hlp " ]
  check "vfak.zip's VFE.EXE is the installed VFE" cmp -s <(unzip -p "$dist/vfak.zip" VFE.EXE) "$bin/VFE"
  check "vfak.zip's RFCONV.EXE is the installed rfconv" \
    cmp -s <(unzip -p "$dist/vfak.zip" RFCONV.EXE) "$bin/rfconv"
  check "vfak.zip keeps VFE as a link" \
    bash -c "unzip -Z -l '$dist/vfak.zip' VFE | grep -q '^l'"
fi

for f in veldo.hlp setup.hlp; do
  check "$sharedir/help/$f" cmp -s "$p/$sharedir/help/$f" "$src/data/help/$f"
done
check "$docdir/README.md" cmp -s "$p/$docdir/README.md" "$src/README.md"
for f in "$src"/docs/*.md; do
  check "$docdir/docs/$(basename "$f")" cmp -s "$p/$docdir/docs/$(basename "$f")" "$f"
done
for page in "${man_pages[@]}"; do
  check "$mandir/man1/$page" bash -c 'gzip -dc "$1" | cmp -s - "$2"' _ "$p/$mandir/man1/$page" "$src/docs/man/${page%.gz}"
done
check "$installer_command has a manual page" [ -f "$p/$mandir/man1/$installer_command.1.gz" ]
check "$docdir/copyright" [ -s "$p/$docdir/copyright" ]
check "$docdir/LICENSE" cmp -s "$p/$docdir/LICENSE" "$src/LICENSE"
# The completions offer every option the programs' help names.
for program in vfgen vfmake; do
  completion=$p/share/bash-completion/completions/$program
  check "$program's bash completion" [ -f "$completion" ] || continue
  for option in $("$bin/$program" --help | grep -oE '(^|[ ,])--?[a-zA-Z][a-z-]*' | tr -d ' ,' | sort -u); do
    check "$program's completion offers $option" grep -qE -- "(^|[ '])$option( |')" "$completion"
  done
done
completes() {  # completion program words... expected
  local file=$1 program=$2 expected=${*: -1}
  shift 2
  bash -c '. "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _$1; echo "${COMPREPLY[*]}"' \
    _ "$file" "$program" "${@:1:$#-1}" | grep -qxF -- "$expected"
}
check "vfgen --re completes to --reopen" completes "$p/share/bash-completion/completions/vfgen" vfgen --re --reopen
check "vfmake --dos completes to --dosbox" completes "$p/share/bash-completion/completions/vfmake" vfmake --dos --dosbox
check "vfmake -m completes the models" completes "$p/share/bash-completion/completions/vfmake" vfmake -m "" "1 2 3"

# The installer through the link: its first question comes only when it has found
# vfak.zip in its own directory (the unzip command); the tree under the prefix is
# drive D:.
if command -v tmux >/dev/null && [ "$zip_made" = 1 ]; then
  mkdir -p "$tmp/home"
  tmux -L "$sock" -f /dev/null new-session -d -x 80 -y 25 -s install \
    "cd '$tmp/home' && env LANG=C.UTF-8 TERM=tmux-256color VELDO_DRIVES='C:=$tmp/home;D:=$p' '$bin/$installer_command'; sleep 60"
  found=0
  for ((n = 0; n < 100; n++)); do
    if tmux -L "$sock" capture-pane -p -t install 2>/dev/null | grep -qF "What Is Your UnZIP Command?"; then
      found=1
      break
    fi
    sleep 0.1
  done
  check "$installer_command starts the installer on its distribution" [ "$found" = 1 ]
  [ "$found" = 1 ] || tmux -L "$sock" capture-pane -p -t install 2>/dev/null
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the installed tree is complete"
