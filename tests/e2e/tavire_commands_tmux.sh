#!/bin/sh
# The WordStar commands beyond the DOS keys on a real terminal, each checked by the bytes of
# the saved file: find and find again, replace with and without asking, blocks, undo and redo,
# go to line, the help window, and UTF-8 files.
sock=tavire_cmds_$$
. "$(dirname "$0")/lib/tavire_session.sh"

# --- find, find again, go to line -------------------------------------------------------------
printf 'alpha beta\ngamma beta\nthird\n' > f.txt
start f.txt
keys C-q C-f
wait_for '^Find:' || fail "^Q^F asks Find:"
text 'beta'; keys Enter
wait_for '^Options:' || fail "Options: after Find:"
keys Enter
wait_for 'Column: 11' || fail "find: cursor after the match"
keys C-l
wait_for 'Line: 2 .*Column: 11' || fail "^L: find again"
text 'X'
keys C-q C-i
wait_for '^Go to line:' || fail "^Q^I asks the line"
text '3'; keys Enter
wait_for 'Line: 3 .*Column: 1 ' || fail "go to line 3"
text '>'
keys C-q C-f; text 'zz'; keys Enter Enter
wait_for '^Not found: zz' || fail "not found message"
keys F1
wait_for 'EXIT=0' || fail "F1 after find"
printf 'alpha beta\ngamma betaX\n>third\n' > want
same f.txt want

# --- replace: all without asking, then asking Y N A -------------------------------------------
printf 'one two one\none\n' > r.txt
start r.txt
keys C-q C-a; text 'one'; keys Enter; text '1'; keys Enter; text 'gn'; keys Enter
wait_for '3 replacements' || fail "replace GN"
keys F1
wait_for 'EXIT=0' || fail "F1 after replace"
printf '1 two 1\n1\n' > want
same r.txt want

printf 'a x a x a x a\n' > q.txt
start q.txt
keys C-q C-a; text 'a'; keys Enter; text 'b'; keys Enter; keys Enter
wait_for 'Replace (Y/N/A=all/Esc)?' || fail "replace asks"
text 'y'
wait_for '^b x a' || fail "Y replaced the first"
text 'n'
wait_for 'Replace (Y/N/A=all/Esc)?' || fail "asks again after N"
text 'a'
wait_for '^b x a x b x b' || fail "A replaced the rest"
keys F1
wait_for 'EXIT=0' || fail "F1 after asking replace"
printf 'b x a x b x b\n' > want
same q.txt want

# --- blocks: mark, copy, move, delete, write, read; undo and redo ------------------------------
printf 'one\ntwo\nthree\n' > b.txt
start b.txt
keys C-k C-b Down C-k C-k C-PgDn C-k C-c
wait_for 'Line: 4 ' || fail "^K^C: copy to the end"
keys C-k C-w; text 'blk.txt'; keys Enter
wait_for 'Block written to blk.txt' || fail "^K^W: write the block"
keys C-k C-y
wait_for 'Line: 4 ' || fail "^K^Y: delete"
keys C-u
wait_for 'Line: 4 ' || fail "^U after delete"
keys C-q C-u C-u
keys C-PgUp C-k C-r; text 'blk.txt'; keys Enter
wait_for '^one$' || fail "^K^R: read"
keys F1
wait_for 'EXIT=0' || fail "F1 after blocks"
printf 'one\n' > want
same blk.txt want
printf 'one\none\ntwo\nthree\none\n' > want
same b.txt want

# --- help window on ^J and Alt-H --------------------------------------------------------------
start b.txt
keys C-j
wait_for 'Keys of the editor, page 1 of' || fail "^J: help window"
keys PgDn
wait_for 'page 2 of' || fail "help: next page"
keys Escape
wait_gone 'Keys of the editor' || fail "Esc closes help"
keys M-h
wait_for 'Keys of the editor' || fail "Alt-H: help window"
keys Escape
wait_gone 'Keys of the editor' || fail "Esc closes help (Alt-H)"
keys F4
wait_for 'EXIT=0' || fail "F4 after help"

# --- UTF-8: edited as characters, saved as UTF-8; a euro sign opens read-only -----------------
printf 'Caf\303\251 cr\303\250me\nna\303\257ve\n' > u.txt
start u.txt
wait_for '^Café crème' || fail "UTF-8 shown as characters"
keys Down End BSpace
text 'E!'
wait_for '^naïvE!' || fail "one Backspace takes one character"
keys F1
wait_for 'EXIT=0' || fail "F1 after UTF-8 edit"
printf 'Caf\303\251 cr\303\250me\nna\303\257vE!\n' > want
same u.txt want

printf 'price\n5 \342\202\254\n' > e.txt
cp e.txt e.orig
start e.txt
wait_for "U+20AC (line 2) has no place in this editor's character set: opened read-only" || fail "euro: read-only message"
text 'typed'; keys C-y F1
wait_for 'EXIT=0' || fail "F1 in read-only mode"
same e.txt e.orig

# --- a file with lines too long for the editor opens read-only, and can be edited on request --
awk 'BEGIN { for (i = 0; i < 300; i++) printf "a"; printf "\nshort\n" }' > l.txt
cp l.txt l.orig
start l.txt
wait_for "line 1 has 300 characters; this editor's lines hold 127: opened read-only" || fail "long line message"
keys Down Down Up Up F1
wait_for 'EXIT=0' || fail "F1 on the long-line file"
same l.txt l.orig
echo "tavire commands: ok"
