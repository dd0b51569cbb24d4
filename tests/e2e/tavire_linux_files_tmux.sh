#!/bin/sh
# The editor on Linux files in a real terminal, checked by the bytes saved: a 17 MB file edited
# at its end, a long word kept whole by word wrap, a Latin-1 file with a typed é, a euro sign a
# CP437 file cannot take (said on the message line), a new file that quitting leaves unmade,
# and a 132-column terminal that the text and status line fill.
sock=tavire_linux_$$
. "$(dirname "$0")/lib/tavire_session.sh"

# --- a 17 MB LF file: opened, edited at its end, saved with its own bytes ---------------------
awk 'BEGIN { for (i = 1; i <= 400000; i++) printf "line %d of a seventeen megabyte text file\n", i }' > big.txt
size=$(wc -c < big.txt)
[ "$size" -gt 16000000 ] || fail "the big file is only $size bytes"
start big.txt
keys C-PgDn
wait_for 'Line: 400001 ' 100 || fail "Ctrl-PgDn in the big file"
keys Up End; text '!'
keys F1
wait_for 'EXIT=0' 100 || fail "F1 in the big file"
[ "$(wc -c < big.txt)" -eq $((size + 1)) ] || fail "big file: $(wc -c < big.txt) bytes, not $((size + 1))"
[ "$(tail -n 1 big.txt)" = "line 400000 of a seventeen megabyte text file!" ] || fail "big file: last line $(tail -n 1 big.txt)"
cmp -s big.BAK big.txt && fail "big file: no change saved"

# --- word wrap keeps a long word whole -------------------------------------------------------
url=https://example.org/ab/a/very/long/path/that/goes/on/and/on/past/the/margin/index.html?q=12345
printf '%s\n' "$url" > url.txt
start url.txt
keys End; text ' more'
wait_for 'Line: 2 ' || fail "no wrap after the long word"
keys F1
wait_for 'EXIT=0' || fail "F1 after the long word"
printf '%s\nmore\n' "$url" > want
same url.txt want

# --- a Latin-1 file: said at open, shown and typed in Latin-1 --------------------------------
printf 'caf\351\n' > latin.txt
tavire_env="LANG=C.UTF-8 TAVIRE_CHARSET=latin1"; start latin.txt; tavire_env=
wait_for 'Not UTF-8: shown in Latin-1' || fail "no word of the 8-bit set"
wait_for '^café' || fail "the Latin-1 é not shown as é"
keys End; text 'é'
keys F1
wait_for 'EXIT=0' || fail "F1 in the Latin-1 file"
printf 'caf\351\351\n' > want
same latin.txt want

# --- a euro sign has no place in CP437: refused with the reason -----------------------------
printf 'price 5\r\n' > dos.txt
tavire_env="LANG=C.UTF-8"; start dos.txt; tavire_env=
keys End; text ' €'
wait_for 'U+20AC has no place in this editor' || fail "no reason for the refused euro"
keys F1
wait_for 'EXIT=0' || fail "F1 after the euro"
printf 'price 5\r\n' > want
same dos.txt want

# --- a new file quit without saving is not made ----------------------------------------------
start ghost.txt
text 'boo'; keys F4
wait_for 'File modified. Quit anyway (Y/N)?' || fail "no question on quitting the new file"
keys Escape
wait_gone 'Quit anyway' || fail "Esc did not answer the question"
keys F4; text 'y'
wait_for 'EXIT=0' || fail "quitting the new file"
[ -e ghost.txt ] && fail "quitting left ghost.txt behind"

# --- 132 columns: the text, the status line and its file name use the width -----------------
long=$(awk 'BEGIN { for (i = 0; i < 11; i++) printf "wordy%05d ", i }')
printf '%s\n' "$long" > wide.txt
tavire_cols=132; start wide.txt; tavire_cols=
wait_for "wordy00010" || fail "the line is cut at 80 columns"
wait_for 'Full   0%.*wide.txt' || fail "no file name on the wide status line"
keys F4
wait_for 'EXIT=0' || fail "F4 at 132 columns"

echo "tavire linux files tmux: ok"
