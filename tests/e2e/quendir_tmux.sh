#!/bin/sh
# quendir on a real terminal: a plain conversion leaves the terminal alone (no alternate
# screen, no clearing), a read error shows the framed message box for its time and the
# terminal comes back as it was.
set -eu

bin=${SUITE_BIN_DIR:?SUITE_BIN_DIR must name the directory of the programs}
quendir=$bin/quendir
[ -x "$quendir" ] || { echo "no $quendir" >&2; exit 1; }

sock=quendir-e2e-$$
work=$(mktemp -d "${TMPDIR:-/tmp}/quendir_tmux.XXXXXX")
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

fail() {
  echo "FAIL: $*" >&2
  echo "--- pane ---" >&2
  tmux -L "$sock" capture-pane -p -t e2e >&2 || true
  exit 1
}

# A version 1 file with both header blocks and no records (one screen), and one too short.
{ head -c 107 /dev/zero; printf '\001'; head -c 108 /dev/zero; printf 'END$\004\000'; } >"$work/GOOD.SLF"
head -c 149 /dev/zero >"$work/SHORT.SLF"

tmux -L "$sock" -f /dev/null new-session -d -s e2e -x 80 -y 25 -c "$work" sh
tmux -L "$sock" set-option -g status off >/dev/null
tmux -L "$sock" pipe-pane -t e2e "cat >>'$work/pane.log'"

pane() { tmux -L "$sock" capture-pane -p -t e2e; }
# wait_for TEXT SECONDS
wait_for() {
  n=0
  while [ $n -lt $(($2 * 10)) ]; do
    pane | grep -qF -- "$1" && return 0
    sleep 0.1
    n=$((n + 1))
  done
  return 1
}

tmux -L "$sock" send-keys -t e2e "clear; echo MARKER-ONE; '$quendir' GOOD.SLF; echo DONE-ONE" Enter
wait_for DONE-ONE 10 || fail "plain run did not finish"
pane | grep -qF MARKER-ONE || fail "plain run cleared the terminal"
pane | grep -qF "GOOD.SLF converted to GOOD.SLF" || fail "no report line"
pane | grep -qF "1 file(s) copied" || fail "no COPY count line"
if grep -q "$(printf '\033')\[?1049h" "$work/pane.log"; then fail "plain run opened the screen"; fi
[ "$(head -c 2 "$work/GOOD.SLF" | od -An -tx1 | tr -d ' \n')" = "eeff" ] || fail "not converted"
[ -f "$work/GOOD.BAK" ] || fail "no backup"

tmux -L "$sock" send-keys -t e2e "'$quendir' SHORT.SLF; echo DONE-TWO" Enter
wait_for "Error reading from Screen Layout File" 5 || fail "no message box"
row=$(pane | grep -F "Error reading from Screen Layout File")
case "$row" in
  *"Error reading from Screen Layout File"*) ;;
  *) fail "message row: $row" ;;
esac
# The frame stands on the rows around the text (rows 21 and 23).
pane | sed -n 21p | grep -q '[─═┌╔]' || fail "no frame above the message"
wait_for DONE-TWO 5 || fail "message box did not go away"
pane | grep -qF "None to convert" || fail "no None to convert"
pane | grep -qF MARKER-ONE || fail "terminal not restored after the message box"
if pane | grep -qF "Error reading from Screen Layout File"; then fail "message left on the terminal"; fi

# Two read errors in one ALL run: the box comes back for the second one (a key ends the first).
mkdir "$work/two"
head -c 149 /dev/zero >"$work/two/A.SLF"
head -c 200 /dev/zero >"$work/two/B.SLF"
tmux -L "$sock" send-keys -t e2e "clear; cd two; '$quendir' ALL; echo DONE-THREE" Enter
wait_for "Error reading from Screen Layout File" 5 || fail "no first message box"
tmux -L "$sock" send-keys -t e2e x
sleep 0.3
wait_for "Error reading from Screen Layout File" 5 || fail "no second message box"
wait_for DONE-THREE 5 || fail "ALL run did not finish"
pane | grep -qF "None to convert" || fail "ALL run: no None to convert"
shown=$(grep -o "Error reading from Screen Layout File" "$work/pane.log" | wc -l)
[ "$shown" -ge 3 ] || fail "message drawn $shown times, want 3"
pane | grep -q "^x" && fail "the key that ended the message reached the shell"
echo "quendir tmux: ok"
