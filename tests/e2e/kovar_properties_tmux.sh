#!/bin/sh
# Field properties on a real terminal: F6 on a field opens its dialog (with its variable), a
# VALID with an open bracket is refused with a message and the dialog stays; Save writes
# NAME.SLP beside a layout whose bytes are those of the same layout without properties;
# slftext shows the properties; the layout read again shows them in the dialog; File,
# Generate program writes the program, its procedures and its screens with the properties
# in the GETs.
set -u

bin=${SUITE_BIN_DIR:?SUITE_BIN_DIR not set}
[ -x "$bin/kovar" ] || { echo "kovar not built: $bin/kovar"; exit 1; }
export LC_ALL=C.UTF-8 LANG=C.UTF-8
sock=kovar_properties_$$
wait_tenths=80
key_pause=0.12
. "$(dirname "$0")/lib/tmux.sh"

cd "$work" || fail "no temp dir"
printf 'SHOP->NAME C 20 0\r\nSHOP->QTY N 5 0\r\n' > SHOP.TXT

start() {
  T kill-server 2>/dev/null
  sleep 0.5
  T -f /dev/null new -d -x 80 -y 25 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 \
    "cd '$work' && '$bin/kovar'; echo EXIT=\$?; sleep 20" || fail "tmux"
  T set -g escape-time 0 2>/dev/null
  expect "Screen Designer"
}
bar() {
  for _try in 1 2 3 4 5; do
    row 1 | grep -qF "Box  Title" && return 0
    keys Escape
    sleep 0.4
  done
  fail "the edit menu bar never opened"
}
canvas() {
  bar
  keys Escape
  expect_gone "Entering Screen Edit Mode"
}

# A layout saved without properties, for its bytes.
start
keys f
expect "Filename:"
T send-keys SHOP.TXT Enter
expect "Box  Title"
keys f a
expect "Filename:"
keys C-y
T send-keys PLAIN.SLF Enter
expect "Screen saved to SLF"
[ -f PLAIN.SLP ] && fail "a layout without properties got a PLAIN.SLP"

# F6 on QTY (row 2): a refused VALID, then kept.
canvas
keys PPage Home Down F6
expect "Properties of QTY (N 5)"
expect "Variable aQTY"
keys Down Down
text "(aQTY > 0"
keys F10
expect "Valid: unbalanced ("
expect "Properties of QTY"
keys End
text ")"
keys Down Down Down Down Down
text "How many"
keys F10
expect_gone "Properties of QTY"
bar
keys f a
expect "Filename:"
keys C-y
T send-keys SHOP.SLF Enter
expect "Screen saved to SLF"
wait_file SHOP.SLP || fail "no SHOP.SLP"
tr -d '\r' < SHOP.SLP | grep -qxF 'field 2 QTY valid="(aQTY > 0)" message="How many"' ||
  fail "SHOP.SLP holds: $(cat SHOP.SLP)"
cmp -s SHOP.SLF PLAIN.SLF || fail "the properties changed the layout file's bytes"
"$bin/slftext" SHOP.SLF | grep -qF '# field 2 QTY valid="(aQTY > 0)" message="How many"' ||
  fail "slftext does not show the properties"

# The program with the properties in its GET.
bar
keys f p
expect "Filename:"
T send-keys Enter
expect "Program written to SHOP.PRG, SHOPV.PRG, SHOPS.PRG"
grep -qF 'VALID (aQTY > 0)' SHOPS.PRG || fail "the VALID is not in the GET: $(grep GET SHOPS.PRG)"
grep -qF 'MESSAGE "How many"' SHOPS.PRG || fail "the MESSAGE is not in the GET"
grep -qF 'IF !OpenTable( "SHOP.DBF" )' SHOP.PRG || fail "the program does not open SHOP.DBF"
bar
keys q q
expect "EXIT=0"

# Read back with the layout.
start
keys l
expect "Filename:"
T send-keys SHOP.SLF Enter
canvas
keys PPage Home Down F6
expect "(aQTY > 0)"
expect "How many"
keys Escape
expect_gone "Properties of QTY"
bar
keys q q
expect "EXIT=0"
echo "field properties set, refused, saved beside the layout, shown and generated"
