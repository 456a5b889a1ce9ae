#!/usr/bin/env bash
# The installer end to end in tmux at 80x25: installations from build/dist into a
# drive map of temporary directories (A: the distribution, C: the user's disk), the
# AUTOEXEC.BAT dialogue, the text viewer, and the failures that must lose nothing.
# $1 = build directory, $2 = source directory.
set -uo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
dist=$build/dist
export LANG=C.UTF-8 TERM=tmux-256color
command -v tmux >/dev/null || { echo "tmux missing"; exit 1; }
for f in install vfak.zip vfutil.zip configs.zip SETUP.EXE setup.hlp README.VF; do
  [ -e "$dist/$f" ] || { echo "build/dist lacks $f"; exit 1; }
done

tmp=$(mktemp -d)
session=veldo-install-$$
failures=0
# A private tmux server, a new one for each start: a new session on the socket of a
# server still shutting down can meet "server exited unexpectedly".
sock=veldo-install-$$-0
starts=0
tm() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() {
  tm kill-server 2>/dev/null || true
  chmod -R u+w "$tmp" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }

# A fresh world: A: a copy of the distribution, C: an empty disk with an AUTOEXEC.BAT.
previous_autoexec=$'@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\DOS;\r\n'
fresh() {
  rm -rf "$tmp/a" "$tmp/c" "$tmp/home"
  mkdir -p "$tmp/a" "$tmp/c" "$tmp/home"
  cp -a "$dist/." "$tmp/a/"
  printf '%s' "$previous_autoexec" > "$tmp/c/AUTOEXEC.BAT"
}

# Starts a program in tmux from C:\ with the drive map.
start() {
  tm kill-server 2>/dev/null || true
  starts=$((starts + 1))
  sock=veldo-install-$$-$starts
  rm -f "$tmp/exit"
  tm new-session -d -s "$session" -x 80 -y 25 \
    "cd '${run_in:-$tmp/c}' && env HOME='$tmp/home' VELDO_DRIVES='C:=$tmp/c;A:=$tmp/a' ESCDELAY=25 $* ; echo \$? > '$tmp/exit'; sleep 600"
}
source "$(dirname "$0")/installer_session.sh"

# The installer up to its menu (the unzip question answered with Enter).
start_installer() {
  start "'$tmp/a/install'" "$@"
  wait_for "What Is Your UnZIP Command?" || return 1
  keys Enter
  wait_for "FULL INSTALLATION CHOICES" || return 1
}

# Full Installation: the brand (Down presses from None), then the form as typed.
# $1 brand downs, $2 new (Y/N), $3 path, $4 create (Y/N), $5 autoexec (Y/N)
full_installation() {
  keys f
  wait_for "Choose Which Brand To Install" || return 1
  for ((n = 0; n < $1; n++)); do keys Down; done
  keys Enter
  wait_for "Is this a new installation?" || return 1
  text "$2"; keys Tab
  keys Tab                      # the drive stays C
  keys C-y; text "$3"; keys Tab
  text "$4"; keys Tab
  keys Tab                      # the colour stays Y
  text "$5"
  keys C-j
}

plain_end() { wait_for "Setup Facility.  Press Any Key." 100 && keys Space; }

##### 1. A new installation with brand Borland C and AUTOEXEC.BAT edited and kept.
fresh
start_installer || fail "installer starts"
full_installation 1 Y '\VELDO' Y Y
expect_screen "AUTOEXEC.BAT location asked" "Exactly where is AUTOEXEC.BAT?"
keys C-j
expect_screen "old AUTOEXEC.BAT shown, PATH question" "Change PATH Command? [Yes]"
screen | grep -qF "PATH C:\\DOS;" || fail "old AUTOEXEC.BAT in the window"
# A question does not expire like a message: it stands until it is answered.
sleep 4.5
screen | grep -qF "Change PATH Command? [Yes]" || fail "the PATH question is still there after 4 seconds"
keys y
expect_screen "SET question" "Add SET VELDOFILES Command? [Yes]"
keys y
expect_screen "view question" "View New AUTOEXEC.BAT? [no]"
keys y
expect_screen "new AUTOEXEC.BAT in the viewer" "SET VELDOFILES=C:\\VELDO"
keys Escape
expect_screen "keep question" "Keep Changes? [yes]"
keys y
expect_screen "path made" "New Path Made."
plain_end || fail "plain output ends"
next_step_no || fail "the next step, answered no"
expect_screen "back in the menu" "Done!"
keys q
wait_exit || fail "Quit ends the installer"
check "exit status 0" [ "$(cat "$tmp/exit" 2>/dev/null)" = 0 ]

v=$tmp/c/VELDO
check "veldo.ini is 1810 bytes" [ "$(stat -c %s "$v/VELDO.INI" 2>/dev/null)" = 1810 ]
for f in VFE.EXE RFCONV.EXE veldo.hlp TEMPLATE.VF SPECLIBS.VF SAMPLE.C SAMPLE.H SAMPLEAS.ASM SAMPLEAS.INC; do
  check "$f installed" [ -f "$v/$f" ]
done
check "VFE is a link to VFE.EXE" [ "$(readlink "$v/VFE")" = VFE.EXE ]
check "rfconv is a link to RFCONV.EXE" [ "$(readlink "$v/rfconv")" = RFCONV.EXE ]
check "VFE.EXE is the built VFE" cmp -s "$v/VFE.EXE" "$build/bin/VFE"
for base in LANG1 LANG2 LANG3 LINKER LIB LASTMACS; do
  check "$base.VF from $base.BCC" cmp -s "$v/$base.VF" "$src/data/configs/BCC/$base.BCC"
done
check "no .BCC file left" [ -z "$(ls "$v" | grep -i '\.bcc$')" ]
check "AUTOEXEC.OLD is the previous file" cmp -s "$tmp/c/AUTOEXEC.OLD" <(printf '%s' "$previous_autoexec")
check "AUTOEXEC.BAT rewritten with CR LF" cmp -s "$tmp/c/AUTOEXEC.BAT" \
  <(printf '@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\DOS;C:\\VELDO\r\nSET VELDOFILES=C:\\VELDO\r\n')

# VFE started with that VELDOFILES opens its menu.
mkdir -p "$tmp/c/PROJ"
run_in="$tmp/c/PROJ" start "VELDOFILES='C:\\VELDO' '$v/VFE'"
expect_screen "VFE opens its menu" "SETUP" 100
keys M-x
sleep 0.5

##### 2. An update installation replaces the programs only.
printf 'old program' > "$v/VFE.EXE"
printf 'old program' > "$v/RFCONV.EXE"
printf 'my own definitions\r\n' > "$v/LANG1.VF"
printf 'my sample\r\n' > "$v/SAMPLE.C"
cp "$v/VELDO.INI" "$tmp/veldo.ini.before"
printf '\x07' | dd of="$v/VELDO.INI" bs=1 seek=0 conv=notrunc 2>/dev/null
cp "$v/VELDO.INI" "$tmp/veldo.ini.mine"
start_installer || fail "installer starts again"
full_installation 0 N '\VELDO' N N
plain_end || fail "update's plain output ends"
next_step_no || fail "the update's next step, answered no"
expect_screen "update done" "Done!"
keys M-x
wait_exit || fail "Alt-X ends the installer"
check "update replaced VFE.EXE" cmp -s "$v/VFE.EXE" "$build/bin/VFE"
check "update replaced RFCONV.EXE" cmp -s "$v/RFCONV.EXE" "$build/bin/rfconv"
check "update replaced the sample files" cmp -s "$v/SAMPLE.C" "$src/data/samples/SAMPLE.C"
check "update kept veldo.ini" cmp -s "$v/VELDO.INI" "$tmp/veldo.ini.mine"
check "update kept LANG1.VF" [ "$(cat "$v/LANG1.VF")" = $'my own definitions\r' ]
check "update kept AUTOEXEC.BAT" grep -q "SET VELDOFILES" "$tmp/c/AUTOEXEC.BAT"

##### 3. Read Updated Information: the viewer, End and Home move the mark.
start_installer || fail "installer starts for the viewer"
keys r
expect_screen "README.VF shown" "Reading: A:\\README.VF"
# The screen row of the scroll mark on the viewer's right border.
mark_row() { screen | grep -n '▒$' | head -1 | cut -d: -f1 | awk '{ print $1 - 1 }'; }
check "mark at the top position" [ "$(mark_row)" = 5 ]
keys End
expect_screen "End shows the last lines" "files of the same names are replaced"
check "End: mark at the bottom position" [ "$(mark_row)" = 21 ]
keys Home
expect_screen "Home shows the first lines" "WHAT THIS IS"
check "Home: mark at the top position" [ "$(mark_row)" = 5 ]
keys Escape
sleep 0.3
keys Enter                    # the bar stands on Full Installation now
expect_screen "after the viewer the bar is on Full Installation" "Choose Which Brand To Install"
keys M-x
wait_exit

##### 4. A product directory with shell metacharacters is a plain name.
fresh
odd='\M$(touch PWND);&|Y'
start_installer || fail "installer starts for the odd name"
full_installation 1 Y "$odd" Y N
plain_end || fail "odd name's plain output ends"
keys M-x
wait_exit
odd_host="$tmp/c/M\$(touch PWND);&|Y"
check "odd directory made as typed" [ -d "$odd_host" ]
check "odd directory holds LANG1.VF" [ -f "$odd_host/LANG1.VF" ]
check "odd directory holds veldo.ini" [ -f "$odd_host/VELDO.INI" ]
check "nothing ran the typed text" [ ! -e "$tmp/c/PWND" ] && [ ! -e "$tmp/c/VELDO" ]

##### 5. Bad input.
# A missing program archive: no unzip question, the unpack command fails, the rest goes on.
fresh
rm "$tmp/a/vfak.zip"
start "'$tmp/a/install'"
expect_screen "menu without the unzip question" "FULL INSTALLATION CHOICES"
full_installation 1 Y '\VELDO' Y N
expect_screen "the missing archive is reported" "Bad command or file name" 100
plain_end
keys M-x
wait_exit
check "veldo.ini written despite the missing archive" [ -f "$tmp/c/VELDO/VELDO.INI" ]
check "AUTOEXEC.BAT untouched" cmp -s "$tmp/c/AUTOEXEC.BAT" <(printf '%s' "$previous_autoexec")

# The second disk missing, Esc at its prompt.
fresh
rm "$tmp/a/configs.zip"
start_installer || fail "installer starts without CONFIGS"
full_installation 1 Y '\VELDO' Y N
expect_screen "second disk prompt" "Please Place Disk 2 in Your Drive And Press A Key."
keys Escape
expect_screen "support files message" "VFERR: Can't Install Support Files."
plain_end
keys M-x
wait_exit
check "programs unpacked before the prompt" [ -f "$tmp/c/VELDO/VFE.EXE" ]

# A product directory that cannot be made or entered (a file of that name).
fresh
printf 'a file, not a directory\r\n' > "$tmp/c/BLOCKED"
start_installer || fail "installer starts for the blocked path"
full_installation 1 Y '\BLOCKED' Y N
expect_screen "drive and directory message" "Can't Go To Drive And Directory Specified.  Installation Terminated."
keys M-x
wait_exit
check "the file in the way is untouched" [ "$(cat "$tmp/c/BLOCKED")" = $'a file, not a directory\r' ]

# A full installation whose AUTOEXEC.BAT is missing: the reason stays readable until a
# key, then the installation goes on.
fresh
rm "$tmp/c/AUTOEXEC.BAT"
start_installer || fail "installer starts for a full installation without AUTOEXEC.BAT"
full_installation 1 Y '\VELDO' Y Y
expect_screen "AUTOEXEC.BAT location asked again" "Exactly where is AUTOEXEC.BAT?"
keys C-j
expect_screen "the failure is held" "[ Press a Key ]"
sleep 4.5
screen | grep -qF "Couldn't Rename Autoexec" || fail "the failure still readable after 4 seconds"
keys Space
plain_end || fail "the installation goes on after the failure"
next_step_no || fail "its next step"
keys M-x
wait_exit
check "the installation went on" [ -f "$tmp/c/VELDO/VELDO.INI" ]

# AUTOEXEC.BAT from the menu entry: missing, read-only, binary.
autoexec_entry() {
  keys a
  wait_for "VELDO-FORGE Help" || return 1
  keys Escape
  wait_for "last chance to change your mind" || return 1
  keys y
  wait_for "Location of AUTOEXEC.BAT:" || return 1
  text 'C:\'; keys Tab
  text 'C:\VELDO'
  keys C-j
}
fresh
rm "$tmp/c/AUTOEXEC.BAT"
printf 'an older backup\r\n' > "$tmp/c/AUTOEXEC.OLD"
start_installer || fail "installer starts for a missing AUTOEXEC.BAT"
autoexec_entry || fail "AUTOEXEC.BAT entry"
expect_screen "missing AUTOEXEC.BAT reported" "Couldn't Rename Autoexec"
keys M-x
wait_exit
check "missing AUTOEXEC.BAT: the older backup stays" [ "$(cat "$tmp/c/AUTOEXEC.OLD")" = $'an older backup\r' ]
check "missing AUTOEXEC.BAT: none is made" [ ! -e "$tmp/c/AUTOEXEC.BAT" ]

for kind in read-only binary; do
  fresh
  if [ "$kind" = binary ]; then
    head -c 3000 /dev/urandom > "$tmp/c/AUTOEXEC.BAT"
  else
    chmod a-w "$tmp/c/AUTOEXEC.BAT"
  fi
  # The copy takes the read-only file's mode: the one of the run before goes first,
  # since an ordinary user cannot write over it.
  rm -f "$tmp/previous"
  cp "$tmp/c/AUTOEXEC.BAT" "$tmp/previous"
  start_installer || fail "installer starts for a $kind AUTOEXEC.BAT"
  autoexec_entry || fail "$kind AUTOEXEC.BAT entry"
  # Answer every question; page pauses take any key.
  for ((n = 0; n < 40; n++)); do
    s=$(screen)
    if grep -qF "View New AUTOEXEC.BAT? [no]" <<<"$s"; then break; fi
    if grep -qF "Couldn't" <<<"$s"; then break; fi
    keys y
  done
  keys n
  sleep 0.3
  keys M-x
  wait_exit
  if [ -e "$tmp/c/AUTOEXEC.OLD" ]; then
    check "$kind AUTOEXEC.BAT kept whole in AUTOEXEC.OLD" cmp -s "$tmp/c/AUTOEXEC.OLD" "$tmp/previous"
    check "$kind AUTOEXEC.BAT: a new file stands" [ -f "$tmp/c/AUTOEXEC.BAT" ]
  else
    check "$kind AUTOEXEC.BAT left in place" cmp -s "$tmp/c/AUTOEXEC.BAT" "$tmp/previous"
  fi
done

##### Without the unpacking program on PATH: it is named with its package, nothing is
##### written, and the installer ends as a failed installation (status 1).
fresh
mkdir -p "$tmp/nobin"
start "PATH='$tmp/nobin'" "'$tmp/a/install'"
wait_for "What Is Your UnZIP Command?" && keys Enter
wait_for "FULL INSTALLATION CHOICES" || fail "installer starts without unzip"
full_installation 1 Y '\VELDO' Y Y
expect_screen "AUTOEXEC.BAT location asked without unzip" "Exactly where is AUTOEXEC.BAT?"
keys C-j
expect_screen "the missing program named" "VFERR: The unpacking program unzip is not on PATH."
expect_screen "its package" "Install the package unzip (as: apt-get install unzip)"
plain_end || fail "plain output ends without unzip"
keys q
wait_exit || fail "Quit ends the installer without unzip"
check "without unzip: exit status 1" [ "$(cat "$tmp/exit" 2>/dev/null)" = 1 ]
check "without unzip: no product directory" [ ! -e "$tmp/c/VELDO" ]
check "without unzip: AUTOEXEC.BAT untouched" cmp -s "$tmp/c/AUTOEXEC.BAT" <(printf "%s" "$previous_autoexec")
check "without unzip: nothing else on C:" [ "$(ls -A "$tmp/c")" = AUTOEXEC.BAT ]

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all installer checks passed"
