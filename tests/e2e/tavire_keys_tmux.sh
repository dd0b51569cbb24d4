#!/bin/sh
# The editor's default keys on a real terminal, checked by the bytes of the saved file: the
# two-keystroke forms with plain and control second keys, delete word, delete line, restore
# line, a literal control character, Ctrl-Break as quit, the mode toggles, reformat all.
sock=tavire_keys_$$
. "$(dirname "$0")/lib/tavire_session.sh"

# --- line commands, each checked on the status line or the text before the next -------------
printf 'one two three\r\nfour five\r\nsix\r\n' > k.txt
cp k.txt k.orig
start k.txt
keys C-q d
wait_for 'Column: 14' || fail "^Q d: end of line"
text '!'
keys C-q C-s
wait_for 'Column: 1 ' || fail "^Q ^S: start of line"
keys C-t
wait_for '^two three!' || fail "^T: delete word"
keys C-x C-q C-y
wait_for 'Line: 2 ' || fail "^X: down"
wait_gone 'four five' || fail "^Q ^Y: delete to end of line"
keys C-q l
wait_for '^four five' || fail "^Q l: restore line"
keys C-y
wait_for '^six' || fail "^Y: delete line"
keys C-p C-a
wait_for '^Asix' || fail "^P ^A: literal control character"
keys C-Space
wait_for 'File modified. Quit anyway (Y/N)?' || fail "Ctrl-Break should ask like quit"
text 'n'
keys C-o w C-o C-i
wait_for 'Indent: Off  Wrap: Off' || fail "^O w and ^O ^I"
keys C-v
wait_for 'Insert: Off' || fail "^V: overwrite"
keys C-k S
wait_gone 'SAVE' || fail "^K S: save mark still shown"
printf 'two three!\r\n\001six\r\n' > want  # no 0x1A came, none goes
same k.txt want
same k.BAK k.orig
keys C-k x
wait_for 'EXIT=0' || fail "^K x: save and exit"
same k.txt want

# --- reformat all joins each paragraph up to the margin ---------------------------------------
printf 'a b\r\nc d\r\n\r\ne\r\nf\r\n' > r.txt
start r.txt
keys M-r
wait_for '^a b c d$' || fail "Alt-R: reformat all"
wait_for '^e f$' || fail "Alt-R: second paragraph"
keys F1
wait_for 'EXIT=0' || fail "F1 after Alt-R"
printf 'a b c d\r\n\r\ne f\r\n' > want
same r.txt want

# --- view mode: status line without the modes, nothing saved ---------------------------------
start r.txt v
wait_for ' Line: 1      Column: 1    Full   0%  r.txt *$' || fail "view mode status line"
text 'x'; keys C-y C-t
keys F1
wait_for 'EXIT=0' || fail "F1 ends view mode"
same r.txt want

echo "tavire keys tmux: ok"
