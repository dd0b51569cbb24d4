#!/bin/sh
# The designer on a real terminal, keeping the user's work: Ctrl-Z and Ctrl-Y through a field
# move, a box and a title (checked by the bytes of layouts saved with Save as).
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

. "$(dirname "$0")/lib/kovar_session.sh"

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
# The edit menu's Edit entry: Undo there undoes the title again.
keys Escape
expect "Screen 1/2"
keys e
expect "Undo add title"
keys u
expect "Undo: add title"
keys Escape
expect_gone "Undo add box"
keys q q
expect "Layout not saved. Quit anyway (Y/N)?"
keys y
expect "EXIT=0"
exit 0
