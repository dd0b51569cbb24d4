#!/bin/sh
# The batch programs for real: nostrim and balimor run from a shell, first plainly and then
# inside tmux, where their report must appear on the ordinary screen (no alternate screen,
# nothing left switched on).
set -u

bin=${SUITE_BIN_DIR:?SUITE_BIN_DIR not set}
sock=batch_$$
patterns=regex
. "$(dirname "$0")/lib/tmux.sh"
zeros() { head -c "$1" /dev/zero; }
# poke FILE OFFSET BYTES...: octal-escaped bytes written at OFFSET
poke() {
  f=$1
  off=$2
  shift 2
  printf "$@" | dd of="$f" bs=1 seek="$off" conv=notrunc 2>/dev/null
}

cd "$work" || fail "no temp dir"

# --- nostrim -------------------------------------------------------------------------------
# dBASE III table CUST: NAME C 20, ID N 5, one record.
{
  printf '\003\174\005\021\001\000\000\000\141\000\032\000'
  zeros 20
  printf 'NAME'; zeros 7; printf 'C'; zeros 4; printf '\024\000'; zeros 14
  printf 'ID'; zeros 9; printf 'N'; zeros 4; printf '\005\000'; zeros 14
  printf '\015'
  printf ' %-20s%5s' 'ALICE' '42'
  printf '\032'
} > CUST.DBF
printf 'CUST\r\nMISSING\r\n\r\n' > DBFTMP.TMP

"$bin/nostrim" FIELDS.TXT > out.txt 2> err.txt || fail "nostrim exit code $?"
printf ' CUST->NAME C 20  0  \r\n CUST->ID   N 5   0  \r\n' > want.txt
cmp -s FIELDS.TXT want.txt || fail "nostrim output: $(od -c FIELDS.TXT | head -5)"
[ ! -s out.txt ] || fail "nostrim wrote to stdout: $(cat out.txt)"

"$bin/nostrim" > usage.txt || fail "nostrim usage exit code"
grep -q '^NOSTRIM  <textfile>$' usage.txt || fail "nostrim usage: $(cat usage.txt)"

rm DBFTMP.TMP
"$bin/nostrim" OTHER.TXT 2> err.txt && fail "nostrim without list: exit code 0"
grep -q 'DBFTMP.TMP' err.txt || fail "no word about the missing list"
[ ! -e OTHER.TXT ] || fail "output created without fields"

# --- balimor -------------------------------------------------------------------------------
# A long-form version 1 setup file with an author tail.
zeros 855 > MYSETUP.SET
poke MYSETUP.SET 0 '\036'                 # colours 1
poke MYSETUP.SET 417 '\006ED.EXE'         # editorCommand
poke MYSETUP.SET 767 '\011\053\003'       # presetByte 9, selectedLines 43, dosMajor 3
poke MYSETUP.SET 834 '\005SMITH'          # authorName
cp MYSETUP.SET original.set

"$bin/balimor" MYSETUP > report.txt || fail "balimor exit code"
printf '        1 file(s) copied\nMYSETUP.SET converted to MYSETUP.SET\n' > want.txt
cmp -s report.txt want.txt || fail "balimor report: $(cat report.txt)"
cmp -s MYSETUP.BAK original.set || fail "backup differs from the old file"
[ "$(wc -c < MYSETUP.SET)" -eq 1019 ] || fail "converted size $(wc -c < MYSETUP.SET)"
[ "$(od -An -tu1 -j0 -N4 MYSETUP.SET | tr -s ' ')" = " 238 255 200 0" ] || fail "version mark"
[ "$(od -An -tu1 -j861 -N3 MYSETUP.SET | tr -s ' ')" = " 9 43 5" ] || fail "long-form entries"
[ "$(dd if=MYSETUP.SET bs=1 skip=871 count=5 2>/dev/null)" = "SMITH" ] || fail "author name"
[ "$(dd if=MYSETUP.SET bs=1 skip=422 count=6 2>/dev/null)" = "ED.EXE" ] || fail "editor command"

"$bin/balimor" MYSETUP > report.txt
[ "$(cat report.txt)" = "None to convert" ] || fail "second run: $(cat report.txt)"
"$bin/balimor" OLD.TXT > report.txt
[ "$(cat report.txt)" = "Invalid file extension: .TXT - should be SET" ] || fail "extension line"

# --- the same inside a terminal ----------------------------------------------------------------
zeros 767 > SHORT.SET
T new-session -d -x 80 -y 25 -c "$work" sh || fail "tmux did not start"
text "clear; '$bin/balimor' ALL; echo BALIMOR-END \$?"
keys Enter
wait_for '^BALIMOR-END'
screen > screen.txt
grep -q '^BALIMOR-END 0' screen.txt || fail "balimor in tmux: $(cat screen.txt)"
grep -q '^SHORT.SET converted to SHORT.SET$' screen.txt || fail "report not on screen: $(cat screen.txt)"
grep -q '1 file(s) copied' screen.txt || fail "copy line not on screen"
[ "$(T display -p '#{alternate_on}')" = 0 ] || fail "left on the alternate screen"
[ "$(T display -p '#{mouse_any_flag}#{mouse_button_flag}')" = 00 ] ||
  fail "mouse reporting left on"

echo "batch programs: ok"
