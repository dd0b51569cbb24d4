#!/bin/sh
# Try the screen on a real terminal: F7 on the canvas shows screen 1 of the example field list
# filled from CUSTOMER.DBF (made by tests/fixtures/preview_tables.py: its values are the
# fixture's, not the reader's); PgDn, Ctrl-PgDn, G, O and F; a name longer than its data area
# marked in white on red and listed; é from a code page 1252 table shown as é; the memo in its
# framed window; Esc gives the canvas back cell for cell; Screen > Try the screen from the menu
# bar; a picture function set on F6 shown.
set -u

bin=${SUITE_BIN_DIR:?SUITE_BIN_DIR not set}
src=${SUITE_SOURCE_DIR:?SUITE_SOURCE_DIR not set}
[ -x "$bin/kovar" ] || { echo "kovar not built: $bin/kovar"; exit 1; }
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is needed to write the test tables"; exit 77; }
export LC_ALL=C.UTF-8 LANG=C.UTF-8
sock=kovar_preview_$$
wait_tenths=80
key_pause=0.12
. "$(dirname "$0")/lib/tmux.sh"
. "$(dirname "$0")/lib/kovar_session.sh"

cd "$work" || fail "no temp dir"
cp "$src/examples/CUSTOMER.TXT" . || fail "no example field list"
python3 "$src/tests/fixtures/preview_tables.py" "$work" 5 || fail "no test tables"
cp CUSTOMER.DBF CUSTOMER.BEFORE

start
open_list CUSTOMER.TXT
expect "Screen 1/2"
to_canvas
wait_row 2 "NAME  XXXXXXXXXXXXXXXXXXXXXXXXX"
canvas=$(T capture-pane -p)

# 1. The first record, as the fixture wrote it.
keys F7
expect "CUSTOMER.DBF  record 1 of 5"
wait_row 1 "CUSTNO       1"
wait_row 2 "NAME  Customer number 1"
wait_row 4 "CITY  Orléans"
# BALANCE N 10 2 where its GET "#######.##" shows it, in the first 10 of its 13 columns.
wait_row 7 "BALANCE       -9.50"
wait_row 8 "SINCE  02/02/24"
wait_row 9 "ACTIVE  T"
# The memo in the framed window the screen code edits it in, over the free rows below.
wait_row 10 "NOTES  ┌───"
wait_row 11 "       │Pays on time.  "
wait_row 12 "       │Prefers mail.  "
wait_row 17 "       └───"

# 2. Paging: record 2 is deleted, record 3's name is longer than NAME C 25 shows.
keys PgDn
expect "record 2 of 5  deleted"
wait_row 2 "NAME  Customer number 2"
keys PgDn
expect "record 3 of 5"
wait_row 2 "NAME  A name far longer than it"
keys f
expect "What does not fit"
expect "NAME: the value takes 40 columns, the area 25"
keys Escape
expect_gone "What does not fit"
# The marked area: white on red (SGR 41 or 101) where NAME's value stands.
T capture-pane -p -e | sed -n 2p | grep -q '4[1m;]\|101' || fail "NAME not marked: $(T capture-pane -p -e | sed -n 2p)"
keys f
keys C-PgDn
expect "record 5 of 5"
wait_row 1 "CUSTNO       5"
keys C-PgUp
expect "record 1 of 5"
keys g
expect "Go to record"
T send-keys 4 Enter
expect "record 4 of 5"
wait_row 3 "STREET  4 Main Street"
keys o
wait_row 1 "CUSTNO  1"
wait_row 2 "NAME  2"
keys o

# 3. Esc: the canvas exactly as it was, and the table untouched.
keys Escape
expect_gone "record 4 of 5"
# The text cell for cell (the terminal writer may give a blank cell any foreground, so the
# colours are checked where they show: the prompt and the data area of NAME).
[ "$(T capture-pane -p)" = "$canvas" ] || fail "the canvas came back changed"
T capture-pane -p -e | sed -n 2p | grep -q '44mNAME.*47mXXXXXXXXX' || fail "NAME's colours not back: $(T capture-pane -p -e | sed -n 2p)"
cmp -s CUSTOMER.DBF CUSTOMER.BEFORE || fail "the table was changed"

# 4. The same from the menu bar: Screen, Try the screen.
keys Escape
expect "Screen 1/2"
keys s
expect "Try the screen"
keys t
expect "CUSTOMER.DBF  record 1 of 5"
keys Escape
expect_gone "CUSTOMER.DBF  record 1"
expect_gone "Entering Screen Edit Mode"

# 5. A picture function set on F6 formats the value: NAME (row 2) in upper case.
keys PPage Home Down F6
expect "Properties of NAME"
keys Down
text "@!"
keys F10
expect_gone "Properties of NAME"
keys F7
expect "CUSTOMER.DBF  record 1 of 5"
wait_row 2 "NAME  CUSTOMER NUMBER 1"
wait_row 1 "CUSTNO       1"
keys Escape
expect_gone "CUSTOMER.DBF  record 1"
keys Escape
expect "Screen 1/2"
# The properties changed the layout: quitting asks first.
keys q q
expect "Quit anyway"
keys y
expect "EXIT=0"
echo "kovar preview: values, paging, marks, GET order, a PICTURE and Esc on a real terminal"
