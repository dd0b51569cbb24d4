#!/bin/sh
# Groups and the status line on a real terminal: the status line on the row below the screen
# (80 x 26) and over the last row of a viewport (80 x 24); Shift-arrows marking a rectangle
# (the marked in their own colour), Enter carrying the marked fields, one Ctrl-Z putting them
# all back; a mouse drag over empty canvas marking what it touches, Del deleting it after Y.
set -u

bin=${SUITE_BIN_DIR:?SUITE_BIN_DIR not set}
src=${SUITE_SOURCE_DIR:?SUITE_SOURCE_DIR not set}
[ -x "$bin/kovar" ] || { echo "kovar not built: $bin/kovar"; exit 1; }
export LC_ALL=C.UTF-8 LANG=C.UTF-8
sock=kovar_groups_$$
. "$(dirname "$0")/lib/tmux.sh"
key_pause=0.15
. "$(dirname "$0")/lib/kovar_session.sh"
# start_canvas ROWS: the designer on the example list, on the canvas.
start_canvas() {
  start "$1"
  open_list CUSTOMER.TXT
  expect "Screen 1/2"
  keys Escape
  sleep 1.2  # "Entering Screen Edit Mode" has gone
}

cd "$work" || fail "no temp dir"
cp "$src/examples/CUSTOMER.TXT" . || fail "no example field list"

# --- 80 x 26: the status line stands on row 26, under the whole screen ----------------------
start_canvas 26
wait_row 1 "CUSTNO  ######"
wait_row 26 "13:41  Screen 1/2"
keys PgUp Home
wait_row 26 " 1:1  Screen 1/2"
# Shift-Down twice from (1,1): CUSTNO, NAME and STREET marked.
keys S-Down S-Down
wait_row 26 "3:1  Screen 1/2  3 marked"
# The marked prompts stand out (white on green), the others do not.
marked=$(T capture-pane -p -e | sed -n 2p)
other=$(T capture-pane -p -e | sed -n 4p)
printf '%s' "$marked" | grep -q '42m\|48;5;2m' || fail "NAME not in the marking colour: $(printf '%s' "$marked" | od -c | head -3)"
printf '%s' "$other" | grep -q '42m\|48;5;2m' && fail "CITY in the marking colour"
# Enter on a marked prompt carries all three: two columns right, Enter puts them down.
keys Enter Right Right Enter
wait_row 1 "  CUSTNO  ######"
wait_row 3 "  STREET  XXXX"
row 4 | grep -q "^CITY" || fail "CITY moved with the group: $(row 4)"
# One Ctrl-Z: all three back.
keys C-z
wait_row 1 "Undo: move group"
sleep 0.3
keys Down
wait_row 2 "NAME  XXXX"
row 3 | grep -q "^STREET" || fail "STREET not back: $(row 3)"
# A mouse drag over empty canvas from (60,4) to (3,5): CITY and ZIP marked; Del, Y deletes.
sgr "0;60;4M"
sgr "32;30;5M"
sgr "32;3;5M"
sgr "0;3;5m"
wait_row 26 "2 marked"
keys Delete
expect "Delete the 2 marked (Y/N)?"
keys y
sleep 0.5
row 4 | grep -q "CITY" && fail "CITY still there after the delete: $(row 4)"
row 5 | grep -q "ZIP" && fail "ZIP still there after the delete: $(row 5)"
keys C-z
wait_row 4 "CITY  XXXX"

# --- 80 x 24: the status on the last row over the viewport, with the rows in view ---------
start_canvas 24
wait_row 24 "13:41  Screen 1/2  View rows 1-23 of 25"
keys PgDn
wait_row 24 "25:41  Screen 1/2  View rows 3-25 of 25"
row 23 | grep -q "^ *$" || fail "row 25 of the canvas is not on pane row 23: $(row 23)"
keys Escape
keys q q
expect "EXIT=0"
# The terminal is given back: no status line left behind.
T capture-pane -p | grep -q "Screen 1/2" && fail "the status line stayed after the exit"
echo "groups and status line: ok"
