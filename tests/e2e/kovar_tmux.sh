#!/bin/sh
# The designer in a real terminal: start, open the bundled example, look at both screens,
# quit, and find the terminal as it was: at 80x25, and at 80x43 and 80x50 with those lines chosen.
set -u
bin="${SUITE_BIN_DIR:?}"
src="${SUITE_SOURCE_DIR:?}"
base="kovar-e2e-$$"
sock="$base-25"
work="$(mktemp -d)"
fail=0

cleanup() {
  tmux -L "$base-alias" kill-server 2>/dev/null
  tmux -L "$base-lone" kill-server 2>/dev/null
  for r in 25 43 50; do tmux -L "$base-$r" kill-server 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

say() { printf '%s\n' "$*"; }
screen() { tmux -L "$sock" capture-pane -p -t k; }
# wait_for TEXT [tenths]: until the pane shows TEXT.
wait_for() {
  n=${2:-60}
  while [ "$n" -gt 0 ]; do
    if screen | grep -F -q -- "$1"; then return 0; fi
    sleep 0.1
    n=$((n - 1))
  done
  say "FAIL: never saw '$1'"
  screen
  fail=1
  return 1
}
keys() { tmux -L "$sock" send-keys -t k "$@"; sleep 0.2; }

run_case() {
  rows=$1
  dir="$work/$rows"
  mkdir -p "$dir"
  cp -r "$src/examples/." "$dir/"
  sock="$base-$rows"
  tmux -L "$sock" -f /dev/null new-session -d -s k -x 80 -y "$rows" "sh"
  tmux -L "$sock" set -s escape-time 10
  keys "cd '$dir' && clear && echo BEFORE-KOVAR && KOVAR_QUIET=1 '$bin/kovar'; echo KOVAR-EXIT=\$?" Enter
  wait_for "Screen Designer" || return
  if [ "$rows" -gt 25 ]; then
    # Options: screen lines 25 -> 43 (-> 50).
    keys O
    wait_for "Screen lines" || return
    keys L
    [ "$rows" -eq 50 ] && keys L
    screen | grep -q "Screen lines *$rows" || { say "FAIL: lines not $rows"; fail=1; }
    keys Escape
  fi
  keys F
  wait_for "Filename:" || return
  keys CUSTOMER.TXT
  # A name of twelve characters stands whole in the dialog.
  wait_for "Filename: CUSTOMER.TXT" || return
  keys Enter
  wait_for "Screen 1/2" 100 || return
  screen | grep -q "^NAME  XXXXXXXXXXXXXXXXXXXXXXXXX" || { say "FAIL: first screen"; screen; fail=1; }
  [ -f "$dir/DBFiles.tmp" ] || { say "FAIL: no DBFiles.tmp while running"; fail=1; }
  keys S
  keys N
  wait_for "Screen 2/2" 100 || return
  screen | grep -q "^ODATE  @D" || { say "FAIL: second screen"; screen; fail=1; }
  # The go-to dialog stands in the middle of the screen: row 12 of 25, row 25 of 50.
  keys S
  keys G
  wait_for "Go to screen:" || return
  row="$(screen | grep -n "Go to screen:" | cut -d: -f1)"
  [ "$row" -eq $((rows / 2)) ] || { say "FAIL: dialog on row $row of $rows"; fail=1; }
  keys Escape
  keys Escape
  keys Q
  keys Q
  wait_for "KOVAR-EXIT=0" || return
  out="$(screen)"
  printf '%s\n' "$out" | grep -q "BEFORE-KOVAR" || { say "FAIL: terminal not given back"; printf '%s\n' "$out"; fail=1; }
  printf '%s\n' "$out" | grep -q "Screen Designer" && { say "FAIL: designer left on the screen"; fail=1; }
  [ -f "$dir/DBFiles.tmp" ] && { say "FAIL: DBFiles.tmp left behind"; fail=1; }
  [ "$(wc -c < "$dir/SETNAME.NAM")" -eq 13 ] || { say "FAIL: SETNAME.NAM"; fail=1; }
  tmux -L "$sock" kill-server 2>/dev/null
}

# A malformed #ALIAS ends the designer: the terminal first, then its lines on the shell's screen.
alias_case() {
  dir="$work/alias"
  mkdir -p "$dir"
  printf 'A->X C 5 0\r\n#ALIAS CUST CUSTOMER\r\n' > "$dir/BAD.TXT"
  sock="$base-alias"
  tmux -L "$sock" -f /dev/null new-session -d -s k -x 80 -y 25 "sh"
  tmux -L "$sock" set -s escape-time 10
  keys "cd '$dir' && clear && echo BEFORE-KOVAR && KOVAR_QUIET=1 '$bin/kovar'; echo KOVAR-EXIT=\$?" Enter
  wait_for "Screen Designer" || return
  keys F
  wait_for "Filename:" || return
  keys BAD.TXT
  keys Enter
  wait_for "KOVAR-EXIT=0" 100 || return
  out="$(screen)"
  printf '%s\n' "$out" | grep -q "^BEFORE-KOVAR" || { say "FAIL: terminal not given back"; fail=1; }
  printf '%s\n' "$out" | grep -q "^Error: Incorrect arguments in ALIAS command" || { say "FAIL: no error line"; printf '%s\n' "$out"; fail=1; }
  printf '%s\n' "$out" | grep -q "^Syntax:   #ALIAS Alias_Name = Filename" || { say "FAIL: no syntax line"; fail=1; }
  tmux -L "$sock" kill-server 2>/dev/null
}

# A kovar with no viewer or editor beside it: main menu H and E say so in a message instead of
# letting the command's complaint land on the menu.
lone_case() {
  dir="$work/lone"
  mkdir -p "$dir/bin"
  cp "$bin/kovar" "$dir/bin/kovar"
  sock="$base-lone"
  tmux -L "$sock" -f /dev/null new-session -d -s k -x 80 -y 25 "sh"
  tmux -L "$sock" set -s escape-time 10
  keys "cd '$dir' && clear && PATH=/usr/bin:/bin KOVAR_QUIET=1 '$dir/bin/kovar'; echo KOVAR-EXIT=\$?" Enter
  wait_for "Screen Designer" || return
  keys H
  wait_for "Help viewer not found: molven" || return
  sleep 1.2
  keys E
  wait_for "Editor not found: tavire" || return
  sleep 1.2
  screen | grep -q "Bad command" && { say "FAIL: a command complaint on the menu"; screen; fail=1; }
  screen | grep -q "Field list file" || { say "FAIL: the menu is not whole"; screen; fail=1; }
  keys Q
  wait_for "KOVAR-EXIT=0" || return
  tmux -L "$sock" kill-server 2>/dev/null
}

run_case 25
run_case 43
run_case 50
alias_case
lone_case
[ "$fail" -eq 0 ] && say "kovar tmux: ok"
exit "$fail"
