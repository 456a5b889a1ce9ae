#!/usr/bin/env bash
# The first hour of a new user on the installed tree (cmake --install into a temporary
# prefix, a temporary HOME, the default drives: C: the home directory, D: /):
# the programs' help and version under their installed names; vfe-install's full
# installation into C:\VELDO (~/VELDO) and its next-step screen, answered no (the
# login file untouched), then yes (appended once, after a backup, its mode kept), then
# yes again (nothing added); VFE started in a project under HOME without VELDOFILES
# finds ~/VELDO and says so; Pick in a home of more than 746 directories lists the
# project's directory and starts the bar on it. Skipped (77) without tmux or zip.
# $1 = build directory, $2 = source directory.
set -uo pipefail
build=$(cd "$1" && pwd)
# shellcheck source=/dev/null
source "$build/packaging/installed.sh" || { echo "FAIL: $build/packaging/installed.sh"; exit 1; }
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
[ "$zip_made" = 1 ] || { echo "SKIP: the distribution's archives were not made (zip)"; exit 77; }
export LANG=C.UTF-8 LC_ALL=C.UTF-8

tmp=$(mktemp -d) session=first-hour sock=veldo-first-hour-$$-0 starts=0 failures=0
tm() { tmux -L "$sock" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }
source "$(dirname "$0")/installer_session.sh"

p=$tmp/prefix
if ! cmake --install "$build" --prefix "$p" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
bin=$p/$bindir
home=$tmp/home
mkdir -p "$home"

# --- Help and version under the installed names (a table: program, words, first line).
while IFS='|' read -r program words first; do
  # shellcheck disable=SC2086
  out=$(cd "$home" && env -u VELDO_DRIVES HOME="$home" "$bin/$program" $words 2>&1 </dev/null)
  status=$?
  check "$program $words: status 0" [ "$status" = 0 ]
  check "$program $words: $first" [ "$(head -1 <<<"$out")" = "$first" ]
done <<EOT
VFE|--help|Usage: VFE [--help | --version]
VFE|--version|VFE (VELDO-FORGE) 3.00
vfe-install|--help|Usage: vfe-install [-m] [FILE] | -h | --help | --version
vfe-install|-h|Usage: vfe-install [-m] [FILE] | -h | --help | --version
vfe-install|/?|Usage: vfe-install [-m] [FILE] | -h | --help | --version
vfe-install|-m --version|vfe-install (VELDO-FORGE) 3.00
rfconv|-h|Usage: rfconv [-h | /? | --help | --version]
rfconv|/?|Usage: rfconv [-h | /? | --help | --version]
rfconv|--version|rfconv (VELDO-FORGE) 3.00
vfgen|-h|Usage: vfgen [--name NAME] SOURCE...
vfgen|--version|vfgen (VELDO-FORGE) 3.00
EOT

# Starts a command in tmux in directory $1 with the default drives and HOME.
start_in() {
  local dir=$1
  shift
  tm kill-server 2>/dev/null || true
  starts=$((starts + 1))
  sock=veldo-first-hour-$$-$starts
  rm -f "$tmp/exit"
  tm new-session -d -s "$session" -x 80 -y 25 \
    "cd '$dir' && env -u VELDO_DRIVES -u VELDOFILES HOME='$home' TERM=tmux-256color ESCDELAY=25 $*; echo \$? > '$tmp/exit'; sleep 600"
}

# One full installation into C:\VELDO, up to the next-step question.
# $1 new installation (Y/N)
install_once() {
  start_in "$home" "'$bin/vfe-install'"
  wait_for "What Is Your UnZIP Command?" 100 || return 1
  keys Enter
  wait_for "FULL INSTALLATION CHOICES" || return 1
  keys f
  wait_for "Choose Which Brand To Install" || return 1
  keys Down Enter                 # Borland C
  wait_for "Is this a new installation?" || return 1
  text "$1"; keys Tab Tab          # the drive stays C
  keys Tab Tab Tab                 # \VELDO, made if needed, colours
  text N                           # no AUTOEXEC.BAT
  keys C-j
  wait_for "Setup Facility.  Press Any Key." 150 || return 1
  keys Space
  wait_for "Add It To ~/.profile? [no]" 100
}
finish_install() {
  wait_for "Press a Key To Return To The Menu." || return 1
  keys Space
  wait_for "Done!" || return 1
  keys M-x
  wait_exit
}

profile=$home/.profile
printf 'PATH="$HOME/bin:$PATH"\n' >"$profile"
chmod 600 "$profile"
cp "$profile" "$tmp/profile.before"

# Run 1: the next step shown, answered with Enter (no): the login file is untouched.
install_once Y || fail "first installation reaches its next step"
expect_screen "the next step names the line" "export VELDOFILES='C:\\VELDO'"
screen | grep -qF "VELDO_DRIVES" && fail "no drive map line without VELDO_DRIVES"
keys Enter
expect_screen "no: the file is named as not changed" "~/.profile was not changed"
finish_install || fail "first installation ends"
check "the installation made ~/VELDO" [ -f "$home/VELDO/VELDO.INI" ]
check "answered no: ~/.profile untouched" cmp -s "$profile" "$tmp/profile.before"
check "answered no: no backup" [ ! -e "$profile.vfe-old" ]

# Run 2 (an update): yes appends the line after a backup, the mode kept.
install_once N || fail "second installation reaches its next step"
keys y
expect_screen "yes: added, with the backup named" "Added to ~/.profile"
expect_screen "how to go on" ". ~/.profile"
finish_install || fail "second installation ends"
check "the backup is the file before" cmp -s "$profile.vfe-old" "$tmp/profile.before"
check "the line is appended" [ "$(tail -1 "$profile")" = "export VELDOFILES='C:\\VELDO'" ]
check "the old text stays first" [ "$(head -1 "$profile")" = "$(head -1 "$tmp/profile.before")" ]
check "the mode is kept" [ "$(stat -c %a "$profile")" = 600 ]
cp "$profile" "$tmp/profile.after"

# Run 3: yes again: nothing is added.
install_once N || fail "third installation reaches its next step"
keys y
expect_screen "yes again: it is there already" "has it already"
finish_install || fail "third installation ends"
check "the line is there once" [ "$(grep -c VELDOFILES "$profile")" = 1 ]
check "the file is as after run 2" cmp -s "$profile" "$tmp/profile.after"
check "the login file works in a shell" \
  [ "$(env -i HOME="$home" sh -c '. "$HOME/.profile"; printf %s "$VELDOFILES"')" = 'C:\VELDO' ]

# --- VFE in a project under HOME, VELDOFILES unset: ~/VELDO is found; a home of more
# than 746 directories, in which the project sorts last.
mkdir -p "$home/zz/proj"
printf 'int main(void) { return 0; }\r\n' >"$home/zz/proj/MAIN.C"
(cd "$home" && mkdir -p $(printf 'many/d%03d ' $(seq 0 799)))
start_in "$home/zz/proj" "'$bin/VFE'"
expect_screen "VFE says where its setup is" "VELDOFILES not set: using C:\\VELDO" 100
keys M-m
wait_for "Pick" || fail "MAKE menu"
keys p
expect_screen "the drive menu" "[ Drives ]" 100
keys c
expect_screen "the full-list warning keeps its text" "Than VFE Can Read.  Last Found:" 150
keys Space
expect_screen "the status line names VELDO_DRIVES" "VELDO_DRIVES can map a smaller drive"
expect_screen "the project's directory is listed" "C:\\zz\\proj"
# The bar on the project's directory: Enter opens its file view.
keys Enter
expect_screen "Enter opens the project's files" "MAIN.C"
keys M-x
wait_exit || fail "Alt-X ends VFE"
check "VFE ends with status 0" [ "$(cat "$tmp/exit" 2>/dev/null)" = 0 ]

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the first hour goes as the README says"
