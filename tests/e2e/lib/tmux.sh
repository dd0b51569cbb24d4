# Sourced by the terminal tests: a tmux server of their own, a scratch directory removed at
# the end, and the helpers that read the screen and send keys. Set before sourcing:
#   sock    the server's socket name (-L), one per script
# and, whenever it changes, `target`: the session (or pane) the helpers work on; empty for a
# server with a single pane. Texts to wait for are plain strings; a script that waits for
# basic regular expressions sets patterns=regex. A script may move to a fresh server by
# killing the old one and setting `sock` again; the helpers always use the current one.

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

# miss MESSAGE: says what went wrong (in the case `label` names, when set) and counts it, so
# that a script with many cases goes on with the next; finish [MESSAGE] then ends the test.
misses=0
miss() {
  echo "FAIL${label:+ [$label]}: $*" >&2
  misses=$((misses + 1))
}
# finish [MESSAGE]: ends the test, failed when anything was missed, else saying MESSAGE.
finish() {
  if [ "$misses" -ne 0 ]; then
    echo "$misses failure(s)" >&2
    exit 1
  fi
  [ $# -eq 0 ] || echo "$*"
  exit 0
}

# The waits keep their counters to themselves: scripts use short names of their own.
# wait_for TEXT [TENTHS]: true once the screen shows TEXT, waiting up to TENTHS tenths of a
# second (wait_tenths, 50 unless the script sets it).
wait_for() {
  _left=${2:-${wait_tenths:-50}}
  while [ "$_left" -gt 0 ]; do
    shows "$1" && return 0
    sleep 0.1
    _left=$((_left - 1))
  done
  return 1
}
# wait_gone TEXT [TENTHS]: true once TEXT has left the screen.
wait_gone() {
  _left=${2:-${wait_tenths:-50}}
  while [ "$_left" -gt 0 ]; do
    shows "$1" || return 0
    sleep 0.1
    _left=$((_left - 1))
  done
  return 1
}
# wait_file FILE [TENTHS]: true once FILE exists and is not empty.
wait_file() {
  _left=${2:-${wait_tenths:-50}}
  while [ "$_left" -gt 0 ]; do
    [ -s "$1" ] && return 0
    sleep 0.1
    _left=$((_left - 1))
  done
  return 1
}
# wait_line FILE LINE [TENTHS]: true once FILE (a program's log, say) holds LINE whole.
wait_line() {
  _left=${3:-${wait_tenths:-50}}
  while [ "$_left" -gt 0 ]; do
    [ -f "$1" ] && grep -qxF -- "$2" "$1" && return 0
    sleep 0.1
    _left=$((_left - 1))
  done
  return 1
}
# expect TEXT [TENTHS]: as wait_for, and the test fails when TEXT never shows.
expect() { wait_for "$@" || fail "never saw: $1"; }
# expect_gone TEXT [TENTHS]: as wait_gone, and the test fails when TEXT stays.
expect_gone() { wait_gone "$@" || fail "still there: $1"; }

# keys KEY...: tmux key names, one send each with a pause after it (key_pause seconds, 0.2
# by default), since Esc and a letter sent together read as Alt+letter. A script with short
# pauses sets escape_pause too: the longer pause after a lone Escape.
keys() {
  for _key in "$@"; do
    press "$_key"
  done
}
# press ARG...: one send-keys of all of ARGs (keys that must arrive together, such as Escape 1,
# or -l TEXT, -H BYTES), then the pause.
press() {
  if [ -n "$target" ]; then T send-keys -t "$target" "$@"; else T send-keys "$@"; fi
  if [ "$*" = Escape ]; then sleep "${escape_pause:-${key_pause:-0.2}}"; else sleep "${key_pause:-0.2}"; fi
}
# text STRING: the characters as typed.
text() {
  if [ -n "$target" ]; then T send-keys -t "$target" -l "$1"; else T send-keys -l "$1"; fi
}
