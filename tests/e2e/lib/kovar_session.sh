# Sourced by the designer's terminal tests after lib/tmux.sh: start the designer in the scratch
# directory, open a field list, save under a new name, go to the canvas; wait for a row to hold
# a text, send a mouse report.
wait_row() {
  i=0
  while [ $i -lt 80 ]; do
    row "$1" | grep -qF -- "$2" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "row $1 never held: $2 (it holds: $(row "$1"))"
}
# sgr REPORT: one SGR mouse report, "BUTTON;COLUMN;ROW" and M (press) or m (release).
sgr() { text "$(printf '\033[<%s' "$1")"; sleep 0.2; }
# start [ROWS]: a fresh server with the designer at its main menu, 80 x ROWS (25).
start() {
  T kill-server 2>/dev/null
  sleep 0.5
  T -f /dev/null new -d -x 80 -y "${1:-25}" -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 \
    "cd '$work' && '$bin/kovar'; echo EXIT=\$?; sleep 20" || fail "tmux"
  T set -g escape-time 0 2>/dev/null
  expect "Screen Designer"
}
open_list() {
  keys f
  expect "Filename:"
  T send-keys "$1" Enter
}
# From the bar: File, Save as..., a new name; on the canvas afterwards.
save_as() {
  keys f a
  expect "Filename:"
  keys C-y
  T send-keys "$1" Enter
  expect "Screen saved to SLF"
  expect_gone "Screen saved to SLF"
  expect_gone "Entering Screen Edit Mode"
  [ -f "$1" ] || fail "$1 not written"
}
to_canvas() {
  keys Escape
  expect_gone "Entering Screen Edit Mode"
}
