# Shared by the end-to-end scripts that drive the installer in a tmux server of their
# own: reading the screen, typing and waiting. Source it after defining tm (tmux with
# the script's server), session (the tmux session) and tmp (where the program's exit
# status lands, as $tmp/exit), and fail (how a failed check is counted).
screen() { tm capture-pane -t "$session" -p; }
keys() { tm send-keys -t "$session" "$@"; sleep 0.25; }
text() { tm send-keys -t "$session" -l "$1"; sleep 0.25; }
# Waits until the screen shows the text (fixed string); fails after a few seconds.
wait_for() {
  local want=$1 limit=${2:-80}
  for ((i = 0; i < limit; i++)); do
    screen | grep -qF -- "$want" && return 0
    sleep 0.1
  done
  echo "--- waited for: $want"; screen; return 1
}
wait_exit() {
  for ((i = 0; i < 80; i++)); do [ -s "$tmp/exit" ] && return 0; sleep 0.1; done
  return 1
}
expect_screen() { local what=$1; shift; if wait_for "$@"; then echo "ok: $what"; else fail "$what"; fi; }
# The last screen of a full installation: the login-file question answered with Enter
# (no), then a key back to the menu, where "Done!" stands.
next_step_no() {
  wait_for "Add It To ~/" 100 || return 1
  keys Enter
  wait_for "Press a Key To Return To The Menu." || return 1
  keys Space
  wait_for "Done!"
}
