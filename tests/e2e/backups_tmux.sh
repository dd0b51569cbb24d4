#!/bin/sh
# Backups on a real terminal: the editor on f.txt and then f.md keeps each file's own backup
# and says where the second one went; a save later in the session leaves the backup as loaded;
# the designer's DBF input asks before it replaces a field list and keeps it when the tables
# give nothing.
set -u

bin=${SUITE_BIN_DIR:?SUITE_BIN_DIR not set}
[ -x "$bin/kovar" ] || { echo "kovar not built: $bin/kovar"; exit 1; }
export LC_ALL=C.UTF-8 LANG=C.UTF-8
sock=backups_$$
wait_tenths=80
key_pause=0.12
. "$(dirname "$0")/lib/tmux.sh"
. "$(dirname "$0")/lib/kovar_session.sh"
cd "$work" || fail "no temp dir"

# edit FILE: tavire in its own window; the shell line after it says the exit code.
edit() {
  T kill-server 2>/dev/null
  sleep 0.3
  T -f /dev/null new -d -x 80 -y 25 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 \
    "cd '$work' && '$bin/tavire' '$1'; echo EXIT=\$?; sleep 20" || fail "tmux"
  T set -g escape-time 0 2>/dev/null
  expect "Line:"
}

printf 'text one\r\n' > f.txt
printf 'text two\r\n' > f.md
cp f.txt f.txt.orig
cp f.md f.md.orig

edit f.txt
text 'A'
keys F1
expect 'EXIT=0'
cmp -s f.BAK f.txt.orig || fail "f.BAK is not f.txt as loaded: $(od -c f.BAK | head -3)"

edit f.md
text 'B'
keys F2
expect 'old version kept in f~1.BAK'
keys Space
expect_gone 'old version kept'
text 'C'
keys F1
expect 'EXIT=0'
cmp -s f.BAK f.txt.orig || fail "f.md's save replaced f.txt's backup"
cmp -s 'f~1.BAK' f.md.orig || fail "f~1.BAK is not f.md as loaded: $(od -c 'f~1.BAK' | head -3)"
grep -q 'BCtext two' f.md || fail "f.md not saved: $(od -c f.md | head -3)"

# --- the designer: D over a table that gives no field, onto a hand-written list ---------------
: > EMPTY.DBF
printf 'MY->OWN C 10 0\r\n' > MYLIST.TXT
cp MYLIST.TXT MYLIST.orig
start
keys d
expect "Directory"
keys Enter
keys y
keys Enter
expect "Filename:"
T send-keys "MYLIST.TXT" Enter
expect "Replace MYLIST.TXT (Y/N)?"
keys y
sleep 1
cmp -s MYLIST.TXT MYLIST.orig || fail "the field list changed: $(od -c MYLIST.TXT | head -3)"
T kill-server 2>/dev/null
echo "backups: ok"
