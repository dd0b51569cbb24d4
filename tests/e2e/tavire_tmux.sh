#!/bin/sh
# The editor on a real terminal: create and save a CR LF file, edit an LF file and keep its
# line ends, two-keystroke save keys, quitting with changes, view mode, the exit code.
sock=tavire_$$
. "$(dirname "$0")/lib/tavire_session.sh"

# --- a new file: a Linux text, typed, saved with F1; a new DOS text when asked ----------------
start NEW.TXT
text 'hello'; keys Enter; text 'world'
wait_for 'Column: 6' || fail "typing"
wait_for 'SAVE' || fail "no save mark after a change"
keys F1
wait_for 'EXIT=0' || fail "F1 did not end tavire"
printf 'hello\nworld' > want
same NEW.TXT want
[ -f NEW.BAK ] && fail "a new file has nothing to back up"
tavire_env=TAVIRE_DOS_TEXT=1; start DOS.TXT; tavire_env=
text 'hello'; keys Enter; text 'world'
wait_for 'Column: 6' || fail "typing"
keys F1
wait_for 'EXIT=0' || fail "F1 did not end tavire"
printf 'hello\r\nworld\032' > want
same DOS.TXT want
start GHOST.TXT
keys Escape
wait_for 'EXIT=0' || fail "Esc did not end tavire"
[ -e GHOST.TXT ] && fail "quitting a new file left it behind"

# --- an LF file keeps LF and gets no end byte ------------------------------------------------
printf 'one\ntwo\n' > u.txt
cp u.txt u.orig
start u.txt
wait_for 'two' || fail "LF file not shown as lines"
keys Down End; text '!'
wait_for 'Column: 5' || fail "End on line 2"
keys C-k; text 's'
wait_gone '  SAVE' || fail "save mark still shown after ^K s"
printf 'one\ntwo!\n' > want
same u.txt want
same u.BAK u.orig
keys C-k C-q
wait_for 'EXIT=0' || fail "^K ^Q without changes should end at once"

# --- quitting with changes asks ---------------------------------------------------------------
printf 'abc\r\n' > q.txt
cp q.txt q.orig
start q.txt
text 'x'
keys F4
wait_for 'File modified. Quit anyway (Y/N)?' || fail "no question on F4"
text 'n'
wait_gone 'Quit anyway' || fail "question stayed after n"
text 'y'
wait_for 'xyabc' || fail "editing did not go on after n"
keys Escape
wait_for 'File modified. Quit anyway (Y/N)?' || fail "no question on Esc"
text 'y'
wait_for 'EXIT=0' || fail "y did not end tavire"
same q.txt q.orig
[ ! -e q.BAK ] || fail "quit without saving made a backup"

# --- reformat and word wrap at the margin -------------------------------------------------
printf 'alpha beta\r\ngamma\r\n' > r.txt
start r.txt
keys C-b
wait_for 'alpha beta gamma' || fail "^B did not reformat"
keys Up End; text ' aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd eeeeeeeeee ffff gggggg'
wait_for 'Line: 2      Column: 7' || fail "no wrap at the margin"
keys F1
wait_for 'EXIT=0' || fail "F1 after wrap"
printf 'alpha beta gamma aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd eeeeeeeeee ffff\r\ngggggg\r\n' > want
same r.txt want

# --- view mode --------------------------------------------------------------------------------
start r.txt V
wait_for 'Esc to Exit' || fail "view help line"
text 'zzz'; keys BSpace Enter F2 F4
sleep 0.3
keys Escape
wait_for 'EXIT=0' || fail "Esc in view mode should end without a question"
same r.txt want

# --- a file that cannot be loaded says why and exits 1 ------------------------------------------
mkdir -p adir
"$bin/tavire" adir > out.txt 2> err.txt < /dev/null
[ $? -eq 1 ] || fail "exit code for a directory"
grep -q 'cannot open' err.txt || fail "no word about the directory: $(cat err.txt)"

# --- without a terminal (setsid: no controlling terminal) neither editor nor designer makes a file
mkdir -p noterm && cd noterm || fail "no directory"
setsid -w "$bin/tavire" NEW.TXT > out.txt 2> err.txt < /dev/null
[ $? -eq 1 ] || fail "tavire without a terminal: exit code"
grep -q 'no terminal to read keys from' err.txt || fail "tavire without a terminal: $(cat err.txt)"
setsid -w "$bin/kovar" > out.txt 2> err.txt < /dev/null
[ $? -eq 1 ] || fail "kovar without a terminal: exit code"
grep -q 'no terminal to read keys from' err.txt || fail "kovar without a terminal: $(cat err.txt)"
[ "$(ls)" = "err.txt
out.txt" ] || fail "files made without a terminal: $(ls)"
cd ..

echo "tavire tmux: ok"
