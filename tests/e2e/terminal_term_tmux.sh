#!/bin/sh
# A terminal the programs cannot drive (TERM=dumb, TERM unset, a TERM without a terminfo entry):
# on a real terminal (a tmux pane), each interactive program writes one line on standard error
# naming the TERM, exits 1 and sends the terminal nothing (everything written to the pane is
# caught with pipe-pane); the batch programs run as usual.
set -u
bin="${SUITE_BIN_DIR:?}"
src="${SUITE_SOURCE_DIR:?}"
sock="term-e2e-$$"
target=s
. "$(dirname "$0")/lib/tmux.sh"
cp -r "$src/examples/." "$work/"
cp "$bin/MOLVEN.HLP" "$work/"
printf 'some text\r\n' > "$work/note.txt"
n=0

# run ENV WANT_RC PROGRAM ARGS...: PROGRAM under `env ENV` in a fresh pane, its bytes to the
# pane caught from the start; leaves $case/err (standard error) and $case/out (the pane's bytes).
run() {
  envs=$1
  want=$2
  shift 2
  n=$((n + 1))
  case="$work/case$n"
  label="$envs $*"
  mkdir -p "$case"
  T kill-server 2>/dev/null
  sock="term-e2e-$$-$n"  # a fresh server per case: no race with the last one's exit
  T -f /dev/null new -d -s s -x 80 -y 25 -c "$work" \
    "while [ ! -f '$case/go' ]; do sleep 0.05; done; env $envs $* 2> '$case/err'; echo \$? > '$case/rc'; sleep 30"
  T pipe-pane -o -t s "cat > '$case/out'"
  touch "$case/go"
  wait_file "$case/rc" 50 || { miss "did not end"; return; }
  sleep 0.2
  rc=$(cat "$case/rc")
  [ "$rc" = "$want" ] || miss "exit status $rc, wanted $want"
  if [ -f "$case/out" ] && LC_ALL=C grep -q "$(printf '\033')" "$case/out"; then
    miss "escape sequences written to the terminal: $(head -c 80 "$case/out" | cat -v)"
  fi
}
# refused NAME TERMTEXT: the one line of standard error.
refused() {
  lines=$(wc -l < "$case/err")
  [ "$lines" -eq 1 ] || miss "$lines lines on standard error, wanted 1: $(cat "$case/err")"
  grep -qxF "$1: the terminal cannot show this program ($2)" "$case/err" ||
    miss "standard error: $(cat "$case/err")"
}

for setting in "TERM=dumb" "-u TERM" "TERM=no-such-terminal"; do
  case $setting in
    TERM=dumb) why="TERM=dumb cannot move the cursor" ;;
    "-u TERM") why="TERM is not set" ;;
    *) why="TERM=no-such-terminal has no terminfo entry" ;;
  esac
  if [ "$setting" = TERM=dumb ] && ! infocmp dumb > /dev/null 2>&1; then
    why="TERM=dumb has no terminfo entry"
  fi
  run "$setting" 1 "$bin/kovar"
  refused kovar "$why"
  run "$setting" 1 "$bin/tavire" note.txt
  refused tavire "$why"
  run "$setting" 1 "$bin/molven" MOLVEN.HLP
  refused molven "$why"
done
[ -f "$work/SETNAME.NAM" ] && miss "kovar made SETNAME.NAM on a terminal it cannot use"
[ "$(cat "$work/note.txt")" = "$(printf 'some text\r')" ] || miss "tavire changed its file"

# The batch programs need no screen: their reports and messages as on any terminal.
label="batch programs under TERM=dumb"
run TERM=dumb 0 "$bin/nostrim"
grep -q "NOSTRIM" "$case/out" || miss "nostrim's usage: $(cat "$case/out")"
run TERM=dumb 1 "$bin/quendir" NOSUCH.SLF  # not found: exit code 1
grep -q "NOSUCH.SLF not found" "$case/out" || miss "quendir's report: $(cat "$case/out")"
run TERM=dumb 1 "$bin/balimor" NOSUCH.SET
grep -q "NOSUCH.SET not found" "$case/out" || miss "balimor's report: $(cat "$case/out")"

finish "terminal TERM tmux: ok"
