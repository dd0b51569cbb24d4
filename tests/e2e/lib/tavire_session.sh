# Sourced by the editor's terminal tests: a tmux server with one session per editor run, and
# the helpers that drive and read it. The caller sets `sock` first.
set -u

bin=${SUITE_BIN_DIR:?SUITE_BIN_DIR not set}
work=$(mktemp -d)
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

fail() {
  echo "FAIL: $*" >&2
  [ -n "${screen:-}" ] && printf '%s\n' "$screen" >&2
  exit 1
}

# start ARGS...: tavire in a fresh 80x25 window; the shell line after it reports the exit code.
# Each run gets its own session; one idle session keeps the server up between runs.
run=0
tmux -L "$sock" new -d -s keep -x 80 -y 25 "sleep 600" || fail "no tmux"
tmux -L "$sock" set -g escape-time 0 2>/dev/null
start() {
  [ $run -gt 0 ] && tmux -L "$sock" kill-session -t "run$run" 2>/dev/null
  run=$((run + 1))
  tmux -L "$sock" new -d -s "run$run" -x 80 -y 25 -c "$work" "$bin/tavire $*; echo EXIT=\$?; sleep 60"
  wait_for 'Line:' || fail "tavire did not start ($*)"
}
keys() { tmux -L "$sock" send-keys -t "run$run" "$@"; }
text() { tmux -L "$sock" send-keys -t "run$run" -l "$1"; }
# wait_for PATTERN: up to 5 s for the pattern on the screen.
wait_for() {
  i=0
  while [ $i -lt 50 ]; do
    screen=$(tmux -L "$sock" capture-pane -p -t "run$run")
    printf '%s' "$screen" | grep -q -- "$1" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}
# gone PATTERN: up to 5 s for the pattern to leave the screen.
gone() {
  i=0
  while [ $i -lt 50 ]; do
    screen=$(tmux -L "$sock" capture-pane -p -t "run$run")
    printf '%s' "$screen" | grep -q -- "$1" || return 0
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}
# absent PATTERN: true when, after a moment, the pattern is not on the screen.
absent() {
  sleep 0.5
  screen=$(tmux -L "$sock" capture-pane -p -t "run$run")
  ! printf '%s' "$screen" | grep -q -- "$1"
}
same() { cmp -s "$1" "$2" || fail "$1: $(od -c "$1" | head -5)"; }

cd "$work" || fail "no temp dir"
