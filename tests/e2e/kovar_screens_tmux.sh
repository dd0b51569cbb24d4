#!/bin/sh
# The designer spreading fields over screens on a real terminal: a field list whose screen 2
# the cell budget would overfill leaves the designer running after Screen Next; a field list
# with one 70-wide field loads the others.
set -u

bin=${SUITE_BIN_DIR:?SUITE_BIN_DIR not set}
src=${SUITE_SOURCE_DIR:?SUITE_SOURCE_DIR not set}
[ -x "$bin/kovar" ] || { echo "kovar not built: $bin/kovar"; exit 1; }
export LC_ALL=C.UTF-8 LANG=C.UTF-8
sock=kovar_screens_$$
# Every wait lasts up to eight seconds.
wait_tenths=80
# One key per send, with a pause: Esc and a letter sent together would be Alt+letter.
key_pause=0.12
. "$(dirname "$0")/lib/tmux.sh"

. "$(dirname "$0")/lib/kovar_session.sh"

cd "$work" || fail "no temp dir"
cp "$src/examples/CUSTOMER.TXT" . || fail "no example field list"

# 1. Twenty wide fields fill screen 1 by the cell budget; thirty narrow ones after them would
# all have landed on screen 2 (30 rows on a 25-row screen) and Screen Next ended the designer.
: > BUDGET.TXT
i=1
while [ $i -le 20 ]; do printf 'A%02d C 50 0\r\n' $i >> BUDGET.TXT; i=$((i + 1)); done
i=1
while [ $i -le 30 ]; do printf 'W%02d C 1 0\r\n' $i >> BUDGET.TXT; i=$((i + 1)); done
start
open_list BUDGET.TXT
expect "Screen 1/3"
to_canvas
keys F4
expect "Title"
T send-keys Kept Enter
sleep 0.3
keys Enter
expect "Screen 1/3"
keys s n
expect "Screen 2/3"
row 25 | grep -qF "W25" || fail "W25 not on row 25 of screen 2"
keys s n
expect "Screen 3/3"
screen | grep -qF "W30" || fail "W30 not on screen 3"
keys q q
expect "Layout not saved. Quit anyway (Y/N)?"
keys y
expect "EXIT=0"

# 2. One field too wide for a line: it is named, the others load and are edited.
printf 'A C 5 0\r\nLONGFIELDNAME N 70 0\r\nB C 5 0\r\n' > WIDE.TXT
start
open_list WIDE.TXT
expect "Line too long"
expect "Left out: line 2 LONGFIELDNAME"
# The report of the read stays until Esc.
expect "1 line(s) of WIDE.TXT to check"
row 3 | grep -qF "Line 2   LONGFIELDNAME N 70 0" || fail "the report does not name line 2: $(row 3)"
keys Escape
expect "Screen 1/1"
wait_row 2 "B  XXXXX"  # A stands on row 1, under the bar
keys Escape
wait_row 1 "A  XXXXX"
screen | grep -qF "Check Input File" && fail "the good fields were refused"
expect_gone "Entering Screen Edit Mode"
keys Escape
expect "Screen 1/1"
keys q q
expect "EXIT=0"
exit 0
