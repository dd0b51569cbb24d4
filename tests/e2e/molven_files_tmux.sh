#!/bin/sh
# The help viewer in a real terminal on help files written byte by byte from the file layout
# (tests/fixtures/make_help_file.py), not by our compiler: the index, reference moves by row
# and column, following and going back, pages and their marks, the scroll bar, NOESC, a file
# without an index, the colour parameter, and the messages for damaged files.
set -u
bin="${SUITE_BIN_DIR:?}"
src="${SUITE_SOURCE_DIR:?}"
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is needed to write the test files"; exit 0; }
sock="molven_files_$$"
. "$(dirname "$0")/lib/tmux.sh"
fail=0

python3 "$src/tests/fixtures/make_help_file.py" "$work" || { echo "FAIL: no test files"; exit 1; }

# see SESSION TEXT: up to 5 s for TEXT to appear in the session; a miss is told and the test
# goes on, failed.
see() {
  target=$1
  wait_for "$2" && return 0
  echo "FAIL: '$2' did not appear in $1"; screen; fail=1
  return 1
}
# selected SESSION TEXT: TEXT shows in the selected-reference colour (0x2E, yellow on green).
selected() {
  i=0
  while [ $i -lt 30 ]; do
    if T capture-pane -p -e -t "$1" | grep -qF -- "$(printf '\033[93m\033[42m')$2"; then return 0; fi
    sleep 0.1
    i=$((i + 1))
  done
  echo "FAIL: '$2' is not the selected reference in $1"; screen "$1"; fail=1
  return 1
}
start() {  # start NAME ARGS...: molven in the work directory; the exit code shows after it
  name="$1"; shift
  T new-session -d -s "$name" -x 80 -y 25 -c "$work" "$bin/molven $* ; echo \"EXIT=\$?\"; sleep 30"
}
click() {  # click SESSION COLUMN ROW: left button pressed and released
  T send-keys -t "$1" -l "$(printf '\033[<0;%d;%dM\033[<0;%d;%dm' "$2" "$3" "$2" "$3")"
  sleep 0.2
}

T new-session -d -s keep -x 80 -y 25 "sleep 60"
T set -g escape-time 10 2>/dev/null

# 1. The index first: its window is as wide as the name slots; choosing shows the topic.
start idx QA
see idx "╒═══ Topics ═══╕"
see idx "│ Second topic │"
T send-keys -t idx Down Enter
see idx " Second topic "
see idx "This is topic two."
T send-keys -t idx Escape
see idx "═ Topics ═"
T send-keys -t idx Escape
see idx "EXIT=0"

# 2. References: Down skips the row and keeps the column, Up goes back the same way, Tab
# steps in text order; Enter follows, Alt-F1 comes back with the same one selected.
start refs FALSE 1 QA
see refs " Start here "
selected refs "Second"
T send-keys -t refs Down
selected refs "Fifth-far-right"
T send-keys -t refs Down
selected refs "Index link"
T send-keys -t refs Down
selected refs "Second"
T send-keys -t refs Right
selected refs "Thir"
# From Third (row 1) Down reaches Fifth, alone on its row; Up from Fifth meets Fourth, right of
# it, and walks back along row 1 to the first one at or left of Fifth's column: Second.
T send-keys -t refs Down
selected refs "Fifth-far-right"
T send-keys -t refs Up
selected refs "Second"
T send-keys -t refs Tab Tab Tab
selected refs "Fifth-far-right"
T send-keys -t refs BTab
selected refs "Fourth"
T send-keys -t refs Enter
see refs " Fourth topic "
see refs " Alt F1 prev "
T send-keys -t refs Enter
see refs " Start here "
T send-keys -t refs M-F1
see refs " Fourth topic "
T send-keys -t refs M-F1
see refs " Start here "
selected refs "Fourth"
# The mouse: a click selects, a second click follows, the corner goes back.
click refs 20 6
selected refs "Thir"
click refs 20 6
see refs " Third topic "
click refs 5 5
see refs " Start here "
# The reference to topic 0 opens the index.
T send-keys -t refs Down Down Enter
see refs "═ Topics ═"
T send-keys -t refs Escape
see refs "EXIT=0"

# 3. Pages: marks on the bottom frame, paging keys, the scroll bar (right frame, column 64).
start pages FALSE 5 QA
see pages "Row 01 of the long topic"
see pages "PgDn↓"
T send-keys -t pages PgDn
see pages "Row 17 of the long topic"
see pages "Pg↑↓═"
T send-keys -t pages C-q c
see pages "Row 33 of the long topic"
see pages "PgUp↑"
T send-keys -t pages C-q r
see pages "Row 01 of the long topic"
click pages 64 21
see pages "Row 17 of the long topic"
click pages 64 6
see pages "Row 01 of the long topic"
T send-keys -t pages End
see pages "Row 40 of the long topic"
T send-keys -t pages Home
see pages "Row 01 of the long topic"
T send-keys -t pages Escape Escape
see pages "EXIT=0"

# 4. NOESC: Esc ends at once. A file without an index: Esc ends too, there is nowhere else to go.
start noesc NOESC 2 QA
see noesc " Second topic "
T send-keys -t noesc Escape
see noesc "EXIT=0"
start noindex FALSE 1 NOINDEX
see noindex " Start here "
T send-keys -t noindex F1 Escape
see noindex "EXIT=0"

# 5. The colour parameter: frame and title 078 (0x4E), text 023 (0x17).
start colours FALSE 1 QA 078023064079
see colours " Start here "
if ! T capture-pane -p -e -t colours | grep -qF "$(printf '\033[93m\033[41m')╒" &&
   ! T capture-pane -p -e -t colours | grep -qF "$(printf '\033[93m\033[41m')│"; then
  echo "FAIL: frame not in colour 078"; fail=1
fi
T send-keys -t colours Escape Escape
see colours "EXIT=0"

# 6. Messages for damaged files and topics that cannot be shown; SILENT keeps them back.
start short FALSE 1 SHORT
see short "Unexpected end of file reading SHORT.HLP"
start badmark FALSE 1 BADMARK
see badmark "BADMARK.HLP is not a valid help file"
start gap FALSE 2 GAP
see gap "Unable to display help for topic 2"
start smallbuf FALSE 5 SMALLBUF
see smallbuf "Unable to display help for topic 5"
# SILENT keeps the message back, not the exit code that tells of the failure.
start silent FALSE 2 GAP SILENT
see silent "EXIT=1"
if screen silent | grep -q "Unable"; then echo "FAIL: SILENT showed a message"; fail=1; fi
start nofile FALSE 1 NOSUCH SILENT
see nofile "Help file does not exist"

exit $fail
