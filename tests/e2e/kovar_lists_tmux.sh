#!/bin/sh
# The designer's own pick list on a real terminal, over the DBF files of a directory: its
# scroll bar inside the frame with a thumb that points where the list goes on, PgDn stopping a
# row short of the end, F2 marking, the thumb dragged, a click under it turning a page, and a
# click off the list taking the pick.
set -u

bin=${SUITE_BIN_DIR:?SUITE_BIN_DIR not set}
src=${SUITE_SOURCE_DIR:?SUITE_SOURCE_DIR not set}
export LC_ALL=C.UTF-8 LANG=C.UTF-8
sock=kovar_lists_$$
. "$(dirname "$0")/lib/tmux.sh"
key_pause=0.15

cd "$work" || fail "no temp dir"
for i in $(seq -w 1 25); do cp "$src/examples/CUSTOMER.DBF" "T$i.DBF"; done
T -f /dev/null new -d -x 80 -y 25 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 \
  "cd '$work' && KOVAR_QUIET=1 '$bin/kovar'; echo EXIT=\$?; sleep 10" || fail "tmux"
T set -g escape-time 0
expect "Screen Designer"

# sgr COLUMN ROW BUTTON-CODE PRESS(M)/RELEASE(m): one SGR mouse report.
sgr() { press -l "$(printf '\033[<%s;%s;%s%s' "$3" "$1" "$2" "$4")"; }
# has ROW TEXT: row ROW of the pane holds TEXT (waiting up to five seconds for it).
has() {
  _n=50
  while [ "$_n" -gt 0 ]; do
    row "$1" | grep -qF -- "$2" && return 0
    sleep 0.1
    _n=$((_n - 1))
  done
  fail "row $1 does not hold '$2': $(row "$1")"
}

keys D
expect "Directory:"
keys Enter
expect "Select Current (Y/N)?"
keys Y
expect "T01.DBF"
# Items from column 31 (the mark column), the bar in column 49 inside the frame: the thumb
# points down at the first item.
has 6 "│ T01.DBF          ↓│"
has 7 "│ T02.DBF          ░│"

# Twelve down: the rows scroll by one, the thumb (both ways) on bar row 10 x 13 / 25 + 1.
keys Down Down Down Down Down Down Down Down Down Down Down Down
expect "T13.DBF"
has 6 "│ T04.DBF          ░│"
has 11 "│ T09.DBF          ↕│"
has 15 "│ T13.DBF          ░│"

# PgDn twice: the second stops with T24 at the bottom, T25 not shown; T24 is the current
# item, its thumb on the last bar row (10 x 24 / 25 + 1).
keys PgDn PgDn
expect "T24.DBF"
has 15 "│ T24.DBF          ↕│"
shows "T25.DBF" && fail "PgDn went on to the last item"

# F2 marks T24 and moves to T25, which scrolls in; the thumb points up at the last item.
keys F2
expect "T25.DBF"
has 14 "│√T24.DBF          ░│"
has 15 "│ T25.DBF          ↑│"

# The thumb dragged from the bottom of the bar to its top: back at the first page (the
# mouse cursor stands on the thumb).
sgr 49 15 0 M
sgr 49 10 32 M
sgr 49 6 32 M
sgr 49 6 0 m
expect "T01.DBF"
has 6 "│ T01.DBF          ♦│"
has 15 "│ T10.DBF          ░│"

# A click under the thumb turns a page: T11 highlighted at the bottom.
sgr 49 14 0 M
sgr 49 14 0 m
expect "T11.DBF"
has 15 "│ T11.DBF          ░│"

# A click off the list ends it with the pick: the marked T24 is taken, the field list's name
# is asked for.
sgr 1 1 0 M
sgr 1 1 0 m
expect "Filename: DBFIELDS.TXT"
keys Escape
expect "Screen Designer"
keys Escape
expect "EXIT=0"
exit 0
