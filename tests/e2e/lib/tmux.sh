# Sourced by the terminal tests: a tmux server of their own, a scratch directory removed at
# the end, and the helpers that read the screen and send keys. Set before sourcing:
#   sock    the server's socket name (-L), one per script
# and, whenever it changes, `target`: the session (or pane) the helpers work on; empty for a
# server with a single pane. Texts to wait for are plain strings; a script that waits for
# basic regular expressions sets patterns=regex.

: "${sock:?set sock before sourcing tmux.sh}"
target=${target:-}
patterns=${patterns:-fixed}
work=$(mktemp -d "${TMPDIR:-/tmp}/e2e.XXXXXX") || { echo "FAIL: no scratch directory" >&2; exit 1; }
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

T() { tmux -L "$sock" "$@"; }
# shows TEXT: the screen holds TEXT now.
shows() {
  if [ "$patterns" = regex ]; then screen | grep -q -- "$1"; else screen | grep -qF -- "$1"; fi
}

# screen [TARGET]: the text of the pane; row N: one line of it.
screen() {
  set -- "${1:-$target}"
  if [ -n "$1" ]; then T capture-pane -p -t "$1"; else T capture-pane -p; fi
}
row() { screen | sed -n "$1p"; }

# fail MESSAGE: says what went wrong with the screen it went wrong on, and ends the test.
fail() {
  echo "FAIL: $*" >&2
  if T has-session 2>/dev/null; then
    echo "--- pane ---" >&2
    screen >&2 2>/dev/null
  fi
  exit 1
}

# wait_for TEXT [TENTHS]: true once the screen shows TEXT, waiting up to TENTHS tenths of a
# second (50 by default).
wait_for() {
  n=${2:-50}
  while [ "$n" -gt 0 ]; do
    shows "$1" && return 0
    sleep 0.1
    n=$((n - 1))
  done
  return 1
}
# wait_gone TEXT [TENTHS]: true once TEXT has left the screen.
wait_gone() {
  n=${2:-50}
  while [ "$n" -gt 0 ]; do
    shows "$1" || return 0
    sleep 0.1
    n=$((n - 1))
  done
  return 1
}
# expect TEXT [TENTHS]: as wait_for, and the test fails when TEXT never shows.
expect() { wait_for "$@" || fail "never saw: $1"; }

# keys KEY...: tmux key names, one send each with a pause after it (key_pause seconds, 0.2
# by default), since Esc and a letter sent together read as Alt+letter.
keys() {
  for k in "$@"; do
    if [ -n "$target" ]; then T send-keys -t "$target" "$k"; else T send-keys "$k"; fi
    sleep "${key_pause:-0.2}"
  done
}
# text STRING: the characters as typed.
text() {
  if [ -n "$target" ]; then T send-keys -t "$target" -l "$1"; else T send-keys -l "$1"; fi
}
