#!/bin/sh
# The screen kit on a real terminal: the demo program's menu, line editor, pick list (keys and
# an SGR mouse click), menu bar with Alt+letter, the timed message box and its consumed key,
# and the screen put back after every window.
set -u

bin=${SUITE_BIN_DIR:?SUITE_BIN_DIR not set}
export LC_ALL=C.UTF-8 LANG=C.UTF-8
sock=kit_$$
. "$(dirname "$0")/lib/tmux.sh"
key_pause=0.3
dots=$(printf '%80s' '' | sed 's/ /·/g')

cd "$work" || fail "no temp dir"
: > alpha.txt
mkdir sub
tmux -L "$sock" -f /dev/null new -d -x 80 -y 25 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 "cd '$work' && '$bin/kitdemo'; echo EXIT=\$?; sleep 10" || fail "tmux"
expect "Result: ready"

# The menu: frame glyphs and title.
row 3 | grep -qF '┌──── Kit demo ────┐' || fail "menu frame: $(row 3)"
row 4 | grep -qF '│ Edit a text      │' || fail "menu item: $(row 4)"

# Line editor behind a prompt, in a framed window with a hint on its bottom line.
keys e
expect "Text: start"
row 12 | grep -qF 'F3-Cmd' || fail "hint on the bottom frame: $(row 12)"
keys Left Left X Enter
expect "Result: staXrt"
# The dialog's rows are dots again (the mouse cursor may stand on row 12).
[ "$(row 11)" = "$dots" ] || fail "dialog not put back: $(row 11)"
keys e
expect "Text: start"
keys C-y a b Escape
expect "Result: start (escaped)"
keys e
expect "Text: start"
keys F3
expect "Result: start (command)"

# Pick list: arrows, F2 marking, then a left click (SGR press and release) on item 3.
keys p
expect "Items"
keys Down Down Down F2 Enter
expect "Result: item 5 marked 4"
keys p
expect "Items"
tmux -L "$sock" send-keys -l "$(printf '\033[<0;45;6M\033[<0;45;6m')"
expect "Result: item 3"

# Menu bar: Alt+T opens Title, D chooses Delete; Esc on the bare bar leaves.
keys b
expect "Screen 1/1"
keys M-t
expect "Delete"
keys d
expect "Result: bar 22"
row 1 | grep -qF 'Box' && fail "bar not put back: $(row 1)"
keys b
expect "Screen 1/1"
keys Escape
expect "Result: bar 0"

# Message box: 24 characters on rows 21-23 from column 28 to 53; a key ends it and is eaten
# (a q that reached the menu would end the program).
keys m
expect "A text of 24 characters."
# 27 dots, then the box of 26 columns (28 to 53), then dots again.
left=$(printf '%27s' '' | sed 's/ /·/g')
row 21 | grep -q "^$left┌────────────────────────┐·" || fail "box top line: $(row 21)"
row 22 | grep -q "^$left│A text of 24 characters.│·" || fail "box text line: $(row 22)"
row 23 | grep -q "^$left└────────────────────────┘·" || fail "box bottom line: $(row 23)"
keys q
expect "Result: message done"
screen | grep -q "EXIT=" && fail "the key that ended the message reached the menu"
[ "$(row 22)" = "$dots" ] || fail "message box not put back: $(row 22)"

# File picker over the directory: "..", "sub/" then the files.
keys f
expect 'sub/'
keys Down Down Enter
expect "Result: file alpha.txt"

# Quit: the program ends and the normal screen is back.
keys q
expect "EXIT=0"
exit 0
