#!/bin/sh
# Every program in the terminal sizes people have: 80 x 24 (the designer's canvas reached to its
# last row and back through the viewport, a title typed there, its main menu and a dialog on
# a 50-line screen and a click on that menu landing where it points; the editor typing on its last row;
# the help viewer; a message box of the converter; the batch programs), and larger ones (the
# editor's text filling 100 x 40, the help viewer and the designer centred), and resizes while
# running.
set -u
bin="${SUITE_BIN_DIR:?}"
src="${SUITE_SOURCE_DIR:?}"
sock="sizes-e2e-$$"
target=s
# One send of all the keys given, then a pause.
key_pause=0.15
. "$(dirname "$0")/lib/tmux.sh"

# bad MESSAGE: counts the failure and shows the pane it happened on.
bad() { miss "$*"; screen | sed 's/^/  | /' >&2; }
cursor_row() { echo $(($(T display -p -t s '#{cursor_y}') + 1)); }
# start COLS ROWS COMMAND: a fresh session of that size running COMMAND in the work directory.
start() {
  T kill-session -t s 2>/dev/null
  T -f /dev/null new -d -s s -x "$1" -y "$2" -c "$work" "$3; echo PROGRAM-EXIT=\$?; sleep 60"
  T set -s escape-time 10
}
resize() { T resize-window -t s -x "$1" -y "$2"; sleep 0.4; }
no_notice() { screen | grep -q "Please enlarge" && bad "$1: the enlarge notice"; }

T -f /dev/null new -d -s keep -x 80 -y 25 "sleep 600"  # keeps the server up between runs
cp -r "$src/examples/." "$work/"
i=1
: > "$work/forty.txt"
while [ $i -le 60 ]; do printf 'line %d\r\n' $i >> "$work/forty.txt"; i=$((i + 1)); done
head -c 149 /dev/zero > "$work/SHORT.SLF"

# --- kovar at 80 x 24 ---------------------------------------------------------------------
start 80 24 "KOVAR_QUIET=1 '$bin/kovar'"
wait_for "Screen Designer" || bad "kovar did not start"
screen | grep -q "Quit" || bad "kovar: main menu not whole"
no_notice kovar
press F
wait_for "Filename:" || bad "kovar: no file dialog"
press CUSTOMER.TXT Enter
wait_for "Screen 1/2" 100 || bad "kovar: no screen"
press Escape
sleep 0.3
row 1 | grep -q "^CUSTNO" || bad "kovar: canvas row 1 not on top"
k=0
while [ $k -lt 30 ]; do T send-keys -t s Down; k=$((k + 1)); done
sleep 0.4
# The last pane row holds the status line, so 23 canvas rows are in view.
[ "$(cursor_row)" -eq 23 ] || bad "kovar: cursor on canvas row 25 is on pane row $(cursor_row)"
row 1 | grep -q "^STREET" || bad "kovar: the view did not move by two rows"
row 24 | grep -q "25:41  Screen 1/2  View rows 3-25 of 25" || bad "kovar: no status line on the last pane row"
press F4
press -l "Bottom title"
press Enter
sleep 0.3
row 23 | grep -q "Bottom title" || bad "kovar: the title typed on the last canvas row is not shown"
press Enter   # placed where it stands; the edit menu bar opens
press Escape  # back to editing
sleep 0.3
k=0
while [ $k -lt 30 ]; do T send-keys -t s Up; k=$((k + 1)); done
sleep 0.4
row 1 | grep -q "^CUSTNO" || bad "kovar: canvas row 1 did not come back"
no_notice "kovar canvas"
press Escape
press Q
press Q
wait_for "Quit anyway" || bad "kovar: no question on quitting an unsaved layout"
press y
wait_for "PROGRAM-EXIT=0" || bad "kovar did not end"

# The issue's case: 50 screen lines chosen, a terminal of 24 rows. Menu and dialog in view.
start 80 24 "KOVAR_QUIET=1 '$bin/kovar'"
wait_for "Screen Designer" || bad "kovar (50) did not start"
press O
wait_for "Screen lines" || bad "kovar: no options menu"
press L
press L
screen | grep -q "Screen lines *50" || bad "kovar: screen lines not 50"
press Escape
sleep 0.3
screen | grep -q "Screen Designer" || bad "kovar 50 lines: the main menu is out of view"
screen | grep -q "Quit" || bad "kovar 50 lines: Quit is out of view"
press F
wait_for "Filename:" || bad "kovar 50 lines: the file dialog is out of view"
press Escape
sleep 0.3
# The menu stands on rows 19-27 of 50, shown lower on the pane: a click on the Quit the pane
# shows is a click on the screen row under it.
quit_row=$(screen | grep -n "│ Quit" | cut -d: -f1)
T send-keys -t s -l "$(printf '\033[<0;35;%dM\033[<0;35;%dm' "$quit_row" "$quit_row")"
wait_for "PROGRAM-EXIT=0" || bad "kovar (50): a click on Quit (pane row $quit_row) did not quit"

# --- tavire ---------------------------------------------------------------------------------
start 80 24 "'$bin/tavire' forty.txt"
wait_for "Line:" || bad "tavire did not start"
row 24 | grep -q "F1 Save & exit" || bad "tavire: help line not on the last row at 80x24"
row 23 | grep -q "^line 21 *$" || bad "tavire: row 23 is not the last text row"
no_notice tavire
k=0
while [ $k -lt 20 ]; do T send-keys -t s Down; k=$((k + 1)); done
press End
press -l " typed on the last row"
sleep 0.3
row 23 | grep -q "^line 21 typed on the last row" || bad "tavire: typing on the last row is not shown"
[ "$(cursor_row)" -eq 23 ] || bad "tavire: cursor on pane row $(cursor_row)"
# Resized while running: the window follows at once.
resize 100 40
row 40 | grep -q "F1 Save & exit" || bad "tavire: help line not on row 40 after growing"
row 39 | grep -q "^line " || bad "tavire: text does not reach row 39 after growing"
resize 80 24
row 24 | grep -q "F1 Save & exit" || bad "tavire: help line not on row 24 after shrinking"
no_notice "tavire resized"
press F4
wait_for "Quit anyway" || bad "tavire: no question"
press y
wait_for "PROGRAM-EXIT=0" || bad "tavire did not end"

start 100 40 "'$bin/tavire' forty.txt"
wait_for "Line:" || bad "tavire 100x40 did not start"
row 40 | grep -q "F1 Save & exit" || bad "tavire 100x40: help line not on row 40"
shown=$(screen | grep -c "^line [0-9]")
[ "$shown" -eq 37 ] || bad "tavire 100x40: $shown text rows shown, want 37 (rows 3-39)"
press F4
wait_for "PROGRAM-EXIT=0" || bad "tavire 100x40 did not end"

# --- molven -----------------------------------------------------------------------------------
if [ -f "$bin/MOLVEN.HLP" ]; then
  start 80 24 "KOVAR_NOMOUSE=1 '$bin/molven' FALSE 1 '$bin/MOLVEN.HLP'"
  wait_for "Esc to exit" || bad "molven did not start at 80x24"
  row 5 | grep -q "^    ╒" || bad "molven: window not at row 5 column 5"
  no_notice molven
  press Escape  # the first Esc shows the topic index, the second ends
  press Escape
  wait_for "PROGRAM-EXIT=0" || bad "molven did not end"

  start 120 40 "KOVAR_NOMOUSE=1 '$bin/molven' FALSE 1 '$bin/MOLVEN.HLP'"
  wait_for "Esc to exit" || bad "molven did not start at 120x40"
  top=$(screen | grep -n "╒" | head -1 | cut -d: -f1)
  [ "$top" = 12 ] || bad "molven 120x40: window top on row $top, want 12"
  left=$(row 12 | sed 's/╒.*//' | wc -c)
  bottom=$(screen | grep -n "╘" | head -1 | cut -d: -f1)
  [ "$bottom" = 29 ] || bad "molven 120x40: window bottom on row $bottom, want 29"
  width=$(row 12 | sed 's/^ *//; s/ *$//' | wc -m)
  right_margin=$((120 - (left - 1) - width))
  diff=$((left - 1 - right_margin))
  [ "$diff" -ge -1 ] && [ "$diff" -le 1 ] || bad "molven 120x40: not centred ($((left - 1)) columns left, $right_margin right)"
  resize 80 25
  top=$(screen | grep -n "╒" | head -1 | cut -d: -f1)
  [ "$top" = 5 ] || bad "molven resized to 80x25: window top on row $top, want 5"
  press Escape
  press Escape
  wait_for "PROGRAM-EXIT=0" || bad "molven 120x40 did not end"
else
  bad "no MOLVEN.HLP beside the programs"
fi

# --- kovar at 120 x 40: its 80 x 25 screen stands in the middle, as its help does; a click
# lands where it points -----------------------------------------------------------------------
start 120 40 "KOVAR_QUIET=1 '$bin/kovar'"
wait_for "Screen Designer" || bad "kovar did not start at 120x40"
title_row=$(screen | grep -n "Screen Designer" | head -1 | cut -d: -f1)
[ "$title_row" = 14 ] || bad "kovar 120x40: main menu title on row $title_row, want 14 (7 of 25, 7 rows down)"
row 1 | grep -q "[^ ]" && bad "kovar 120x40: something on the first row"
left=$(screen | grep "Screen Designer" | head -1 | sed 's/[^ ].*//' | wc -c)
[ "$left" -gt 40 ] || bad "kovar 120x40: main menu at column $left, not moved to the middle"
quit_row=$(screen | grep -n "│ Quit" | cut -d: -f1)
quit_col=$(screen | grep "│ Quit" | sed 's/Quit.*//' | wc -m)
T send-keys -t s -l "$(printf '\033[<0;%d;%dM\033[<0;%d;%dm' "$quit_col" "$quit_row" "$quit_col" "$quit_row")"
wait_for "PROGRAM-EXIT=0" || bad "kovar 120x40: a click on Quit (pane row $quit_row, column $quit_col) did not quit"

# --- quendir's message box, nostrim, balimor at 80 x 24 -----------------------------------------
start 80 24 "'$bin/quendir' SHORT.SLF"
wait_for "Error reading from Screen Layout File" || bad "quendir: no message box at 80x24"
no_notice quendir
wait_for "PROGRAM-EXIT=" 50 || bad "quendir did not end"
start 80 24 "'$bin/nostrim'"
wait_for "NOSTRIM  <textfile>" || bad "nostrim: no usage at 80x24"
no_notice nostrim
start 80 24 "'$bin/balimor'"
wait_for "BALIMOR  ALL" || bad "balimor: no usage at 80x24"
no_notice balimor

# --- the notice where even a viewport cannot help ---------------------------------------------
start 70 18 "'$bin/tavire' forty.txt"
wait_for "Please enlarge the terminal to 80x20 (it is 70x18)" || bad "no notice at 70x18"
resize 80 22
wait_for "F1 Save & exit" || bad "tavire after enlarging to 80x22: no help line"
no_notice "enlarged to 80x22"
press F4
wait_for "PROGRAM-EXIT=0" || bad "tavire (small) did not end"

finish "terminal sizes tmux: ok"
