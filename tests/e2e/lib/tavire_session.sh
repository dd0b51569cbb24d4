# Sourced by the editor's terminal tests: one tmux session per editor run on the shared
# helpers of tmux.sh. The caller sets `sock` first.
set -u

bin=${SUITE_BIN_DIR:?SUITE_BIN_DIR not set}
patterns=regex
. "$(dirname "$0")/lib/tmux.sh"
key_pause=0  # the editor reads keys sent together one by one

# start ARGS...: tavire in a fresh 80x25 window (tavire_cols columns when set, tavire_env
# NAME=VALUE in its environment); the shell line after it reports the exit code.
# Each run gets its own session; one idle session keeps the server up between runs.
run=0
T new -d -s keep -x 80 -y 25 "sleep 600" || fail "no tmux"
T set -g escape-time 0 2>/dev/null
start() {
  [ $run -gt 0 ] && T kill-session -t "run$run" 2>/dev/null
  run=$((run + 1))
  target="run$run"
  T new -d -s "run$run" -x "${tavire_cols:-80}" -y 25 -c "$work" "${tavire_env:+env $tavire_env }$bin/tavire $*; echo EXIT=\$?; sleep 60"
  wait_for 'Line:' || fail "tavire did not start ($*)"
}
same() { cmp -s "$1" "$2" || fail "$1: $(od -c "$1" | head -5)"; }

cd "$work" || fail "no temp dir"
