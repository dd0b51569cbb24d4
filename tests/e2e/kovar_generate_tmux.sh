#!/bin/sh
# The designer writes the generated code that was compiled and run in Harbour: each 25-line
# layout of the try table (tests/generated/NAME/NAME.SLF), loaded from the main menu, gives
# through File Generate procedures and File Generate screen code the very files pinned beside
# it (harbour_try_tmux.sh runs those in Harbour).
set -u

bin=${SUITE_BIN_DIR:?SUITE_BIN_DIR not set}
src=${SUITE_SOURCE_DIR:?SUITE_SOURCE_DIR not set}
[ -x "$bin/kovar" ] || { echo "kovar not built: $bin/kovar"; exit 1; }
export LC_ALL=C.UTF-8 LANG=C.UTF-8
sock=kovar_generate_$$
wait_tenths=80
key_pause=0.12
. "$(dirname "$0")/lib/tmux.sh"

. "$(dirname "$0")/lib/kovar_session.sh"

# The edit menu bar from the canvas (Esc), once the canvas takes keys again.
open_bar() {
  _n=0
  until wait_for "Screen 1/" 10; do
    _n=$((_n + 1))
    [ $_n -gt 5 ] && fail "$name: no edit menu bar"
    keys Escape
  done
}

for slf in "$src"/tests/generated/*/*.SLF; do
  name=$(basename "$slf" .SLF)
  golden=$(dirname "$slf")
  rm -rf "$work"/* && cd "$work" || fail "no temp dir"
  cp "$slf" . || fail "no layout $name"
  start
  keys l
  expect "Filename:"
  T send-keys "$name.SLF" Enter
  expect "Screen 1/"
  expect_gone "Running Screen Edit Menu"
  keys f g
  expect "Filename: $name.PRG"
  keys C-y
  T send-keys TRY.PRG Enter
  expect "Procedures written to TRY.PRG"
  expect_gone "Procedures written to TRY.PRG"
  open_bar
  keys f c
  expect "Filename:"
  keys C-y
  T send-keys SCREENS.PRG Enter
  expect_gone "Filename:"
  sleep 1
  for f in TRY.PRG SCREENS.PRG; do
    [ -f "$f" ] || fail "$name: $f not written"
    cmp -s "$f" "$golden/$f" || fail "$name: $f differs from the pinned $golden/$f"
  done
  open_bar
  keys q q
  if wait_for "Quit anyway (Y/N)?" 30; then keys y; fi
  expect "EXIT=0"
  echo "ok $name"
done
exit 0
