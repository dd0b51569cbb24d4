#!/bin/sh
# The designer's edit loop on a real terminal: a field list read, a mouse pick (SGR press and
# release) marking the field, a drag carrying a field, a box placed with the keyboard, the
# help key giving the canvas back, a save through the File pulldown with the bytes of the
# layout file checked, and the terminal given back after Quit.
set -u

bin=${SUITE_BIN_DIR:?SUITE_BIN_DIR not set}
src=${SUITE_SOURCE_DIR:?SUITE_SOURCE_DIR not set}
[ -x "$bin/kovar" ] || { echo "kovar not built: $bin/kovar"; exit 1; }
export LC_ALL=C.UTF-8 LANG=C.UTF-8
sock=kovar_edit_$$
. "$(dirname "$0")/lib/tmux.sh"
key_pause=0.15
. "$(dirname "$0")/lib/kovar_session.sh"

cd "$work" || fail "no temp dir"
cp "$src/examples/CUSTOMER.TXT" . || fail "no example field list"
start
open_list CUSTOMER.TXT
# The edit menu's bar comes up at once; Esc leaves it for the canvas.
expect "Screen 1/2"
keys Escape
wait_row 1 "CUSTNO  ######"
sleep 1.2  # "Entering Screen Edit Mode" has gone
row 4 | grep -qF "CITY  XXXXXXXXXXXXXXXXXXXX" || fail "CITY not on row 4: $(row 4)"

# A pick: press and release on the prompt CITY; its data area gets the mark.
sgr "0;2;4M"
sgr "0;2;4m"
wait_row 4 "CITY  *"
sleep 0.5
# A drag: press on the data area, move with the button held, release.
sgr "0;9;4M"
sleep 0.5
sgr "32;20;10M"
sgr "32;30;12M"
sgr "0;30;12m"
wait_row 12 "CITY  XXXXXXXXXXXXXXXXXXXX"
[ -z "$(row 4 | tr -d ' ')" ] || fail "row 4 not empty after the drag: $(row 4)"
col=$(row 12 | awk '{ print index($0, "CITY") }')
[ "$col" = 22 ] || fail "CITY prompt at column $col, want 22"

# A box with the keyboard: F3, Enter for the first corner, arrows, Enter.
keys Home PgDn Up Up Up
keys F3
expect "Corner: move, Enter"
keys Enter Right Right Right Right Right Right Up Up Enter
expect "Screen 1/2"
row 20 | grep -qF "┌─────┐" || fail "box top: $(row 20)"
row 22 | grep -qF "─────┘" || fail "box bottom: $(row 22)"
keys Escape
sleep 1.2

# The help key hands the terminal to the help viewer and gets the canvas back.
before=$(screen)
keys F1
sleep 1.5
if ! screen | grep -qF "CUSTNO  ######"; then
  keys Escape
  sleep 1
  screen | grep -qF "CUSTNO  ######" || keys Escape
  expect "CUSTNO  ######"
fi
sleep 0.5
after=$(screen)
[ "$before" = "$after" ] || fail "canvas not the same after help"

# Save as MY.SLF through the File pulldown.
keys Escape
expect "Screen 1/2"
keys f a
expect "Filename:"
keys C-y
tmux -L "$sock" send-keys MY.SLF Enter
expect "Screen saved to SLF"
[ -f MY.SLF ] || fail "MY.SLF not written"
size=$(wc -c < MY.SLF)
fields=$(od -An -tu2 -j198 -N2 MY.SLF | tr -d ' ')
boxes=$(od -An -tu1 -j200 -N1 MY.SLF | tr -d ' ')
sig=$(od -An -tx1 -N4 MY.SLF | tr -d ' ')
[ "$sig" = "eeffc800" ] || fail "signature and version: $sig"
[ "$boxes" = 1 ] || fail "box count $boxes"
[ "$size" -eq $((504 + 109 * (fields + 1))) ] || fail "size $size for $fields fields and a box"
# CITY (field 4) moved to row 12: its data item's top at offset 97 of its record.
top=$(od -An -tu1 -j$((504 + 109 * 3 + 97)) -N1 MY.SLF | tr -d ' ')
[ "$top" = 12 ] || fail "CITY row in the file: $top"
tail=$(od -An -c -j498 -N4 MY.SLF | tr -d ' ')
[ "$tail" = 'END$' ] || fail "end marker: $tail"

# Quit: nothing changed since the save, so no question; the terminal is given back.
sleep 2.5
keys Escape
expect "Screen 1/2"
keys q q
expect "EXIT=0"
screen | grep -q "CUSTNO" && fail "canvas left on the terminal"
exit 0
