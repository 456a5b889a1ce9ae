# Shared by the end-to-end scripts that drive VFE in a real terminal: a private tmux
# server at 80x25, a temporary work directory that serves as drive C:, and the helpers
# that send keys and read the screen. Source it, then call e2e_begin NAME BUILD_DIR.

# Sets build, vfe, sock, work and failures; removes the server and the directory at exit.
e2e_begin() {  # name build-directory
  build=$(cd "${2:?build directory}" && pwd)
  vfe="$build/bin/VFE"
  [ -x "$vfe" ] || { echo "VFE not built: $vfe"; exit 1; }
  [ -f "$build/demo/shared/veldo.ini" ] || { echo "demo not built: $build/demo"; exit 1; }
  command -v tmux >/dev/null || { echo "tmux not installed"; exit 1; }
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  sock_base="$1_$$_$RANDOM"
  sock=$sock_base
  starts=0
  work=$(mktemp -d)
  failures=0
  trap e2e_cleanup EXIT
}
e2e_cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  rm -rf "$work"
}

session=vfe
key_pause=0      # seconds to wait after each keys call
expect_tries=50  # tenths of a second that expect waits

# The demo's shared files as C:\SHARED and its sample project as C:\PROJ.
copy_demo() {
  cp -r "$build/demo/shared" "$work/SHARED"
  cp -r "$build/demo/project" "$work/PROJ"
}

# Starts VFE in C:\PROJ, drive C: being $work (or in $vfe_dir on the drive
# $vfe_drive, when set); the arguments are further VAR='value' settings for it.
# Each start gets a tmux server of its own: a new session on the socket of a server
# that is still shutting down can meet "server exited unexpectedly".
start_vfe() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  starts=$((starts + 1))
  sock="${sock_base}_$starts"
  tmux -L "$sock" -f /dev/null new-session -d -x 80 -y 25 -s "$session" \
    "cd '${vfe_dir:-$work/PROJ}' && env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=tmux-256color ESCDELAY=25 $* VELDO_DRIVES='C:=${vfe_drive:-$work}' VELDOFILES='C:\\SHARED' '$vfe'; echo \"exit=\$?\"; sleep 60"
}

# On a copy of the whole build/demo as drive C:, VFE started in C:\project: MAKE /
# Pick, drive C:, the directory C:\project (before C:\shared and C:\tools at the end
# of the list), its three sources marked; leaving asks for the make-file name, and
# main.c, the second file, names the project; then MAKE / "VELDO-FORGE===>" until
# the window waits for its key.
write_demo_project() {
  expect "GLOBAL Setup"
  keys M-m
  expect "Pick"
  keys p
  expect "[ Drives ]"
  keys c
  expect 'C:\project'
  keys End Up Up Enter
  expect "[ Files ]"
  expect "main.c"
  keys + + +
  expect "+ util.c"
  keys Escape Escape Escape
  expect "[ Choose Make File Name ]"
  keys Down Enter
  expect_gone "[ Choose Make File Name ]"
  keys M-m
  expect "VELDO-FORGE===>"
  keys s
  expect "[ =====Press Any Key===== ]"
}

screen() { tmux -L "$sock" capture-pane -p -t "$session"; }
keys() {
  tmux -L "$sock" send-keys -t "$session" "$@"
  [ "$key_pause" = 0 ] || sleep "$key_pause"
}
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect() {
  local what=$1 i
  for i in $(seq "$expect_tries"); do
    if screen | grep -qF -- "$what"; then return 0; fi
    sleep 0.1
  done
  fail "screen does not show: $what"
  screen | sed 's/^/  | /'
  return 1
}
expect_gone() {
  local what=$1 i
  for i in $(seq "$expect_tries"); do
    if ! screen | grep -qF -- "$what"; then return 0; fi
    sleep 0.1
  done
  fail "screen still shows: $what"
  return 1
}
