#!/bin/sh
# The designer on a real terminal, keeping the user's work: Ctrl-Z and Ctrl-Y through a field
# move, a box and a title (checked by the bytes of layouts saved with Save as); a field list
# whose screen 2 the cell budget would overfill leaves the designer running after Screen Next;
# a field list with one 70-wide field loads the others.
set -u

bin=${SUITE_BIN_DIR:?SUITE_BIN_DIR not set}
src=${SUITE_SOURCE_DIR:?SUITE_SOURCE_DIR not set}
[ -x "$bin/kovar" ] || { echo "kovar not built: $bin/kovar"; exit 1; }
export LC_ALL=C.UTF-8 LANG=C.UTF-8
sock=kovar_undo_$$
# Every wait lasts up to eight seconds.
wait_tenths=80
# One key per send, with a pause: Esc and a letter sent together would be Alt+letter.
key_pause=0.12
. "$(dirname "$0")/lib/tmux.sh"

wait_row() {
  i=0
  while [ $i -lt 80 ]; do
    row "$1" | grep -qF -- "$2" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "row $1 never held: $2 (it holds: $(row "$1"))"
}
start() {
  T kill-server 2>/dev/null
  sleep 0.5
  T -f /dev/null new -d -x 80 -y 25 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 \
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

cd "$work" || fail "no temp dir"
cp "$src/examples/CUSTOMER.TXT" . || fail "no example field list"

# 1. Undo and redo through a move, a box and a title.
start
open_list CUSTOMER.TXT
expect "Screen 1/2"
save_as AS_READ.SLF
wait_row 4 "CITY  XXXXXXXXXXXXXXXXXXXX"
# CITY's data area is at row 4, column 7: carry it eight rows down, below the fields.
keys Home PgUp Down Down Down Right Right Right Right Right Right Enter
keys Down Down Down Down Down Down Down Down Enter
wait_row 12 "CITY  XXXXXXXXXXXXXXXXXXXX"
keys F3
expect "Corner: move, Enter"
keys Enter Right Right Right Right Right Right Down Down Enter
expect "Screen 1/2"
to_canvas
keys Home PgDn Up Up Right Right Right Right Right Right Right Right Right Right F4
expect "Title"
T send-keys Hello Enter
sleep 0.3
keys Enter
expect "Screen 1/2"
row 23 | grep -qF "ello" || fail "title not placed: $(row 23)"
save_as AFTER.SLF
keys C-z
wait_row 1 "Undo: add title"
row 23 | grep -qF "ello" && fail "title still shown after undo"
keys C-z
wait_row 1 "Undo: add box"
keys BSpace  # a plain Backspace does nothing on the canvas; the note closes
expect_gone "Undo: add box"
T send-keys M-BSpace  # Alt-Backspace undoes too
wait_row 1 "Undo: move CITY"
wait_row 4 "CITY  XXXXXXXXXXXXXXXXXXXX"
keys Escape
expect "Screen 1/2"
save_as UNDONE.SLF
cmp -s AS_READ.SLF UNDONE.SLF || fail "undone layout differs from the layout as read"
keys C-y C-y C-y
wait_row 1 "Redo: add title"
row 23 | grep -qF "ello" || fail "title not back after redo"
wait_row 12 "CITY  XXXXXXXXXXXXXXXXXXXX"
keys Escape
expect "Screen 1/2"
save_as REDONE.SLF
cmp -s AFTER.SLF REDONE.SLF || fail "redone layout differs from the layout after the actions"
# The edit menu's Undo entry: Undo there undoes the title again.
keys Escape
expect "Screen 1/2"
keys u
expect "Undo add title"
keys u
expect "Undo: add title"
keys Escape
expect_gone "Undo add box"
keys q q
expect "Layout not saved. Quit anyway (Y/N)?"
keys y
expect "EXIT=0"

# 2. Twenty wide fields fill screen 1 by the cell budget; thirty narrow ones after them would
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

# 3. One field too wide for a line: it is named, the others load and are edited.
printf 'A C 5 0\r\nLONGFIELDNAME N 70 0\r\nB C 5 0\r\n' > WIDE.TXT
start
open_list WIDE.TXT
expect "Line too long"
expect "Left out: line 2 LONGFIELDNAME"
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
