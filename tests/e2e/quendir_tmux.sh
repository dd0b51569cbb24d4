#!/bin/sh
# quendir on a real terminal: a plain conversion leaves the terminal alone (no alternate
# screen, no clearing), a read error shows the framed message box for its time and the
# terminal comes back as it was.
set -eu

bin=${SUITE_BIN_DIR:?SUITE_BIN_DIR must name the directory of the programs}
quendir=$bin/quendir
[ -x "$quendir" ] || { echo "no $quendir" >&2; exit 1; }

sock=quendir-e2e-$$
target=e2e
. "$(dirname "$0")/lib/tmux.sh"

# A version 1 file with both header blocks and no records (one screen), and one too short.
{ head -c 107 /dev/zero; printf '\001'; head -c 108 /dev/zero; printf 'END$\004\000'; } >"$work/GOOD.SLF"
head -c 149 /dev/zero >"$work/SHORT.SLF"

tmux -L "$sock" -f /dev/null new-session -d -s e2e -x 80 -y 25 -c "$work" sh
tmux -L "$sock" set-option -g status off >/dev/null
tmux -L "$sock" pipe-pane -t e2e "cat >>'$work/pane.log'"


tmux -L "$sock" send-keys -t e2e "clear; echo MARKER-ONE; '$quendir' GOOD.SLF; echo DONE-ONE" Enter
wait_for DONE-ONE 100 || fail "plain run did not finish"
screen | grep -qF MARKER-ONE || fail "plain run cleared the terminal"
screen | grep -qF "GOOD.SLF converted to GOOD.SLF" || fail "no report line"
screen | grep -qF "1 file(s) copied" || fail "no COPY count line"
if grep -q "$(printf '\033')\[?1049h" "$work/pane.log"; then fail "plain run opened the screen"; fi
[ "$(head -c 2 "$work/GOOD.SLF" | od -An -tx1 | tr -d ' \n')" = "eeff" ] || fail "not converted"
[ -f "$work/GOOD.BAK" ] || fail "no backup"

tmux -L "$sock" send-keys -t e2e "'$quendir' SHORT.SLF; echo DONE-TWO" Enter
wait_for "Error reading from Screen Layout File" 50 || fail "no message box"
row=$(screen | grep -F "Error reading from Screen Layout File")
case "$row" in
  *"Error reading from Screen Layout File"*) ;;
  *) fail "message row: $row" ;;
esac
# The frame stands on the rows around the text (rows 21 and 23).
screen | sed -n 21p | grep -q '[─═┌╔]' || fail "no frame above the message"
wait_for DONE-TWO 50 || fail "message box did not go away"
screen | grep -qF "None to convert" || fail "no None to convert"
screen | grep -qF MARKER-ONE || fail "terminal not restored after the message box"
if screen | grep -qF "Error reading from Screen Layout File"; then fail "message left on the terminal"; fi

# Two read errors in one ALL run: the box comes back for the second one (a key ends the first).
mkdir "$work/two"
head -c 149 /dev/zero >"$work/two/A.SLF"
head -c 200 /dev/zero >"$work/two/B.SLF"
tmux -L "$sock" send-keys -t e2e "clear; cd two; '$quendir' ALL; echo DONE-THREE" Enter
wait_for "Error reading from Screen Layout File" 50 || fail "no first message box"
tmux -L "$sock" send-keys -t e2e x
sleep 0.3
wait_for "Error reading from Screen Layout File" 50 || fail "no second message box"
wait_for DONE-THREE 50 || fail "ALL run did not finish"
screen | grep -qF "None to convert" || fail "ALL run: no None to convert"
shown=$(grep -o "Error reading from Screen Layout File" "$work/pane.log" | wc -l)
[ "$shown" -ge 3 ] || fail "message drawn $shown times, want 3"
screen | grep -q "^x" && fail "the key that ended the message reached the shell"
echo "quendir tmux: ok"
