#!/bin/sh
# The designer in a real terminal: start, open the bundled example, look at both screens,
# quit, and find the terminal as it was: at 80x25, and at 80x43 and 80x50 with those lines chosen.
set -u
bin="${SUITE_BIN_DIR:?}"
src="${SUITE_SOURCE_DIR:?}"
base="kovar-e2e-$$"
sock="$base-25"
target=k
. "$(dirname "$0")/lib/tmux.sh"
fail=0

# One server per case.
cleanup() {
  for s in alias lone 25 43 50; do tmux -L "$base-$s" kill-server 2>/dev/null; done
  rm -rf "$work"
}

say() { printf '%s\n' "$*"; }
# see TEXT [TENTHS]: as wait_for; a miss is told and the test goes on, failed.
see() { wait_for "$1" "${2:-60}" && return 0; say "FAIL: never saw '$1'"; screen; fail=1; return 1; }

run_case() {
  rows=$1
  dir="$work/$rows"
  mkdir -p "$dir"
  cp -r "$src/examples/." "$dir/"
  sock="$base-$rows"
  T -f /dev/null new-session -d -s k -x 80 -y "$rows" "sh"
  T set -s escape-time 10
  keys "cd '$dir' && clear && echo BEFORE-KOVAR && KOVAR_QUIET=1 '$bin/kovar'; echo KOVAR-EXIT=\$?" Enter
  see "Screen Designer" || return
  if [ "$rows" -gt 25 ]; then
    # Options: screen lines 25 -> 43 (-> 50).
    keys O
    see "Screen lines" || return
    keys L
    [ "$rows" -eq 50 ] && keys L
    screen | grep -q "Screen lines *$rows" || { say "FAIL: lines not $rows"; fail=1; }
    keys Escape
  fi
  keys F
  see "Filename:" || return
  keys CUSTOMER.TXT
  # A name of twelve characters stands whole in the dialog.
  see "Filename: CUSTOMER.TXT" || return
  keys Enter
  see "Screen 1/2" 100 || return
  screen | grep -q "^NAME  XXXXXXXXXXXXXXXXXXXXXXXXX" || { say "FAIL: first screen"; screen; fail=1; }
  [ -f "$dir/DBFiles.tmp" ] || { say "FAIL: no DBFiles.tmp while running"; fail=1; }
  keys S
  keys N
  see "Screen 2/2" 100 || return
  screen | grep -q "^ODATE  @D" || { say "FAIL: second screen"; screen; fail=1; }
  # The go-to dialog stands in the middle of the screen: row 12 of 25, row 25 of 50.
  keys S
  keys G
  see "Go to screen:" || return
  row="$(screen | grep -n "Go to screen:" | cut -d: -f1)"
  [ "$row" -eq $((rows / 2)) ] || { say "FAIL: dialog on row $row of $rows"; fail=1; }
  keys Escape
  keys Escape
  keys Q
  keys Q
  see "KOVAR-EXIT=0" || return
  out="$(screen)"
  printf '%s\n' "$out" | grep -q "BEFORE-KOVAR" || { say "FAIL: terminal not given back"; printf '%s\n' "$out"; fail=1; }
  printf '%s\n' "$out" | grep -q "Screen Designer" && { say "FAIL: designer left on the screen"; fail=1; }
  [ -f "$dir/DBFiles.tmp" ] && { say "FAIL: DBFiles.tmp left behind"; fail=1; }
  [ "$(wc -c < "$dir/SETNAME.NAM")" -eq 13 ] || { say "FAIL: SETNAME.NAM"; fail=1; }
  T kill-server 2>/dev/null
}

# A malformed #ALIAS ends the designer: the terminal first, then its lines on the shell's screen.
alias_case() {
  dir="$work/alias"
  mkdir -p "$dir"
  printf 'A->X C 5 0\r\n#ALIAS CUST CUSTOMER\r\n' > "$dir/BAD.TXT"
  sock="$base-alias"
  T -f /dev/null new-session -d -s k -x 80 -y 25 "sh"
  T set -s escape-time 10
  keys "cd '$dir' && clear && echo BEFORE-KOVAR && KOVAR_QUIET=1 '$bin/kovar'; echo KOVAR-EXIT=\$?" Enter
  see "Screen Designer" || return
  keys F
  see "Filename:" || return
  keys BAD.TXT
  keys Enter
  see "KOVAR-EXIT=0" 100 || return
  out="$(screen)"
  printf '%s\n' "$out" | grep -q "^BEFORE-KOVAR" || { say "FAIL: terminal not given back"; fail=1; }
  printf '%s\n' "$out" | grep -q "^Error: Incorrect arguments in ALIAS command" || { say "FAIL: no error line"; printf '%s\n' "$out"; fail=1; }
  printf '%s\n' "$out" | grep -q "^Syntax:   #ALIAS Alias_Name = Filename" || { say "FAIL: no syntax line"; fail=1; }
  T kill-server 2>/dev/null
}

# A kovar with no viewer or editor beside it: main menu H and E say so in a message instead of
# letting the command's complaint land on the menu.
lone_case() {
  dir="$work/lone"
  mkdir -p "$dir/bin"
  cp "$bin/kovar" "$dir/bin/kovar"
  sock="$base-lone"
  T -f /dev/null new-session -d -s k -x 80 -y 25 "sh"
  T set -s escape-time 10
  keys "cd '$dir' && clear && PATH=/usr/bin:/bin KOVAR_QUIET=1 '$dir/bin/kovar'; echo KOVAR-EXIT=\$?" Enter
  see "Screen Designer" || return
  keys H
  see "Help viewer not found: molven" || return
  sleep 1.2
  keys E
  see "Editor not found: tavire" || return
  sleep 1.2
  screen | grep -q "Bad command" && { say "FAIL: a command complaint on the menu"; screen; fail=1; }
  screen | grep -q "Field list file" || { say "FAIL: the menu is not whole"; screen; fail=1; }
  keys Q
  see "KOVAR-EXIT=0" || return
  T kill-server 2>/dev/null
}

run_case 25
run_case 43
run_case 50
alias_case
lone_case
[ "$fail" -eq 0 ] && say "kovar tmux: ok"
exit "$fail"
