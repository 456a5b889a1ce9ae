#!/usr/bin/env bash
# `cpack -G DEB` from the build: the package's contents listed (dpkg-deb -c) and
# checked against the paths a user expects, its control fields, and the programs
# stripped. Skipped (status 77) without cpack or dpkg-deb.
# $1 = build directory, $2 = source directory.
set -uo pipefail
build=$(cd "$1" && pwd)
# shellcheck source=/dev/null
source "$build/packaging/installed.sh" || { echo "FAIL: $build/packaging/installed.sh"; exit 1; }
for tool in cpack dpkg-deb; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/deps.sh test installs it)"
    exit 77
  fi
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"
  echo "FAIL: cpack -G DEB"
  exit 1
fi
debs=("$tmp"/out/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: not one .deb: ${debs[*]}"; exit 1; }
deb=${debs[0]}
echo "== $(basename "$deb")"
dpkg-deb -c "$deb" | tee "$tmp/contents"
# "perm owner size date time path [-> target]": the path and the target.
awk '{ path = $6; sub(/^\.\//, "/", path); sub(/\/$/, "", path); print path }' "$tmp/contents" | sort >"$tmp/paths"
has() { grep -qxF "$1" "$tmp/paths"; }

usr=/usr
for program in "${programs[@]}"; do
  check "$usr/$bindir/$program" has "$usr/$bindir/$program"
done
for page in "${man_pages[@]}"; do
  check "$usr/$mandir/man1/$page" has "$usr/$mandir/man1/$page"
done
check "no $usr/$bindir/install" bash -c "! grep -qxF '$usr/$bindir/install' '$tmp/paths'"
check "$usr/$bindir/$installer_command links to the installer" \
  grep -qE "^l.* \./usr/$bindir/$installer_command -> \.\./$distdir/install\$" "$tmp/contents"
dist_files=(install SETUP.EXE setup.hlp README.VF)
[ "$zip_made" = 1 ] && dist_files+=(vfak.zip vfutil.zip configs.zip)
for f in "${dist_files[@]}"; do
  check "$usr/$distdir/$f" has "$usr/$distdir/$f"
done
check "$usr/$distdir/install is executable" grep -qE "^-rwxr-xr-x .* \./usr/$distdir/install\$" "$tmp/contents"
check "no staging left in the package" bash -c "! grep -q 'vfak-stage' '$tmp/paths'"
for f in help/veldo.hlp help/setup.hlp; do
  check "$usr/$sharedir/$f" has "$usr/$sharedir/$f"
done
check "$usr/$docdir/README.md" has "$usr/$docdir/README.md"
check "$usr/$docdir/docs/platform.md" has "$usr/$docdir/docs/platform.md"
check "everything under /usr" bash -c "! grep -v '^/usr' '$tmp/paths' | grep -q ."

check "package name" [ "$(dpkg-deb -f "$deb" Package)" = "$package" ]
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
check "depends on unzip" grep -qw unzip <<<"$depends"
check "does not depend on dosbox" bash -c "! grep -qw dosbox <<<'$depends'"
check "recommends dosbox (vfmake --dosbox)" [ "$(dpkg-deb -f "$deb" Recommends)" = dosbox ]
if command -v dpkg-shlibdeps >/dev/null && command -v file >/dev/null; then
  check "depends on the C library" grep -q 'libc6' <<<"$depends"
  check "depends on ncurses" grep -q 'libncursesw6\|libtinfo6' <<<"$depends"
fi

dpkg-deb -x "$deb" "$tmp/root"
stripped() { ! readelf -S -W "$1" 2>/dev/null | grep -q ' \.symtab '; }
for program in "${programs[@]}"; do
  check "$program stripped in the package" stripped "$tmp/root/usr/$bindir/$program"
done
check "installer stripped in the package" stripped "$tmp/root/usr/$distdir/install"
if [ "$zip_made" = 1 ]; then
  check "the package's vfak.zip holds its VFE" \
    cmp -s <(unzip -p "$tmp/root/usr/$distdir/vfak.zip" VFE.EXE) "$tmp/root/usr/$bindir/VFE"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the package holds what it should"
