#!/usr/bin/env bash
# The installer on a full disk, end to end in tmux at 80x25: drive C: is a 256 KiB
# tmpfs, smaller than the program in the distribution's program archive. The unpack
# must neither wait at a question nor leave a cut program behind: the plain output
# screen names the archive and says "Disk Full", an update leaves the previous
# installation byte for byte as it was, and no staging directory stays.
# $1 = build directory, $2 = source directory.
#
# Mounting a tmpfs needs root; otherwise the script runs itself again in a user and
# mount namespace of its own (unshare -rm), where the mount is allowed, and skips with
# the reason when neither is possible.
set -uo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
dist=$build/dist
export LANG=C.UTF-8 TERM=tmux-256color
command -v tmux >/dev/null || { echo "tmux missing"; exit 1; }
for f in install vfak.zip vfutil.zip configs.zip SETUP.EXE; do
  [ -e "$dist/$f" ] || { echo "build/dist lacks $f"; exit 1; }
done
disk_size=$((256 * 1024))
program_size=$(stat -c %s "$build/bin/VFE")
if [ "$program_size" -le "$disk_size" ]; then
  echo "SKIP: VFE ($program_size bytes) is no larger than the small disk"; exit 0
fi

# Whether this process may mount a tmpfs; if not, once more inside a namespace.
probe=$(mktemp -d)
if mount -t tmpfs -o size=4k tmpfs "$probe" 2>/dev/null; then
  umount "$probe"
  rmdir "$probe"
else
  rmdir "$probe"
  if [ -z "${VELDO_FULL_DISK_NAMESPACE:-}" ] && unshare -rm true 2>/dev/null; then
    VELDO_FULL_DISK_NAMESPACE=1 exec timeout 110 unshare -rm bash "$0" "$@"
  fi
  echo "SKIP: cannot mount a tmpfs here (not root, and unshare -rm is not permitted)"
  exit 0
fi

tmp=$(mktemp -d)
sock=$tmp/tmux.sock
session=veldo-full-disk
tm() { tmux -S "$sock" -f /dev/null "$@"; }
failures=0
cleanup() {
  tm kill-server 2>/dev/null || true
  mountpoint -q "$tmp/c" && umount "$tmp/c"
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }

# A fresh world: A: a copy of the distribution, C: an empty small disk.
fresh() {
  tm kill-server 2>/dev/null || true
  # A new server for each start: one started on the socket of a server still shutting
  # down can fail.
  starts=$((${starts:-0} + 1))
  sock=$tmp/tmux.$starts.sock
  mountpoint -q "$tmp/c" && umount "$tmp/c"
  rm -rf "$tmp/a" "$tmp/c"
  mkdir -p "$tmp/a" "$tmp/c" "$tmp/home"
  cp -a "$dist/." "$tmp/a/"
  mount -t tmpfs -o size=$disk_size tmpfs "$tmp/c" || { echo "cannot mount the small disk"; exit 1; }
}

start_installer() {
  rm -f "$tmp/exit"
  tm new-session -d -s "$session" -x 80 -y 25 \
    "cd '$tmp/c' && env HOME='$tmp/home' VELDO_DRIVES='C:=$tmp/c;A:=$tmp/a' ESCDELAY=25 timeout --foreground 60 '$tmp/a/install'; echo \$? > '$tmp/exit'; sleep 600"
  wait_for "What Is Your UnZIP Command?" || return 1
  keys Enter
  wait_for "FULL INSTALLATION CHOICES" || return 1
}
source "$(dirname "$0")/installer_session.sh"

# Full Installation with brand Borland C (one Down), no AUTOEXEC.BAT.
# $1 new (Y/N), $2 create (Y/N)
full_installation() {
  keys f
  wait_for "Choose Which Brand To Install" || return 1
  keys Down
  keys Enter
  wait_for "Is this a new installation?" || return 1
  text "$1"; keys Tab
  keys Tab                      # the drive stays C
  keys C-y; text '\VELDO'; keys Tab
  text "$2"; keys Tab
  keys Tab                      # the colour stays Y
  text N
  keys C-j
}

no_staging_left() { [ -z "$(find "$tmp/c" -name '.unpack.*' -print -quit)" ]; }

##### 1. An update over an older installation: the programs do not fit.
fresh
mkdir -p "$tmp/c/VELDO"
head -c 40000 /dev/urandom > "$tmp/c/VELDO/VFE.EXE"
head -c 30000 /dev/urandom > "$tmp/c/VELDO/RFCONV.EXE"
printf 'my sample\r\n' > "$tmp/c/VELDO/SAMPLE.C"
cp "$tmp/c/VELDO/VFE.EXE" "$tmp/VFE.EXE.before"
cp "$tmp/c/VELDO/RFCONV.EXE" "$tmp/RFCONV.EXE.before"
start_installer || fail "installer starts"
full_installation N N || fail "update form"
expect_screen "the program archive's failure is named, with its reason" \
  "VFERR: Can't Unpack A:\\vfak.zip: Disk Full." 150
expect_screen "the installation ends as usual" "Setup Facility.  Press Any Key." 100
screen | grep -qF "Continue?" && fail "the unpacking program's question is on the screen"
screen | grep -qF "PKUNZIP A:\\VFUTIL SAMPLE*.*" || fail "the support archive is unpacked after it"
keys Space
next_step_no || fail "the next step, answered no"
expect_screen "back in the menu" "Done!"
keys M-x
wait_exit || fail "Alt-X ends the installer"
check "the previous VFE.EXE is whole" cmp -s "$tmp/c/VELDO/VFE.EXE" "$tmp/VFE.EXE.before"
check "the previous RFCONV.EXE is whole" cmp -s "$tmp/c/VELDO/RFCONV.EXE" "$tmp/RFCONV.EXE.before"
check "the sample files, which fit, are updated" cmp -s "$tmp/c/VELDO/SAMPLE.C" "$src/data/samples/SAMPLE.C"
check "nothing else of the program archive" [ ! -e "$tmp/c/VELDO/VFE" ] && [ ! -e "$tmp/c/VELDO/veldo.hlp" ]
check "no staging directory left (update)" no_staging_left

##### 2. A new installation on the small disk: no cut program stays.
fresh
start_installer || fail "installer starts for the new installation"
full_installation Y Y || fail "new installation form"
expect_screen "new installation: the failure is named" "VFERR: Can't Unpack A:\\vfak.zip: Disk Full." 150
expect_screen "new installation ends as usual" "Setup Facility.  Press Any Key." 100
keys Space
next_step_no || fail "the next step of the new installation, answered no"
expect_screen "back in the menu after the new installation" "Done!"
keys M-x
wait_exit || fail "Alt-X ends the installer after the new installation"
v=$tmp/c/VELDO
check "veldo.ini written before the unpack" [ "$(stat -c %s "$v/VELDO.INI" 2>/dev/null)" = 1810 ]
for f in VFE.EXE RFCONV.EXE VFE rfconv veldo.hlp; do
  check "no $f from the archive that did not fit" [ ! -e "$v/$f" ] && [ ! -L "$v/$f" ]
done
check "the support files, which fit, are there" [ -f "$v/TEMPLATE.VF" ]
check "the brand's definitions, which fit, are there" cmp -s "$v/LANG1.VF" "$src/data/configs/BCC/LANG1.BCC"
check "no staging directory left (new installation)" no_staging_left

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all full-disk installer checks passed"
