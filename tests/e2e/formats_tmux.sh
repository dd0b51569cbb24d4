#!/bin/sh
# quendir, balimor and nostrim checked against layout, setup and DBF files that python scripts
# make from the published byte layouts (tests/fixtures), without a terminal; then plain runs
# inside tmux must leave the user's terminal exactly as they found it, and a read error must
# show its box on the terminal while the redirected report stays clean.
set -u

bin=${SUITE_BIN_DIR:?SUITE_BIN_DIR must name the directory of the programs}
src=${SUITE_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
fixtures=$src/tests/fixtures
for p in quendir balimor nostrim; do
  [ -x "$bin/$p" ] || { echo "FAIL: no $bin/$p" >&2; exit 1; }
done
command -v python3 >/dev/null || { echo "FAIL: python3 is needed for this test" >&2; exit 1; }

sock=formats-e2e-$$
target=e2e
. "$(dirname "$0")/lib/tmux.sh"

# --- every mode, no terminal --------------------------------------------------------------
mkdir "$work/batch"
python3 "$fixtures/check_converters.py" "$bin" "$work/batch" || fail "converter checks"
rm -rf "$work/batch"

# --- on a real terminal -----------------------------------------------------------------------
t=$work/term
mkdir "$t"
python3 "$fixtures/terminal_samples.py" make "$t" || fail "could not make the samples"

tmux -L "$sock" -f /dev/null new-session -d -s e2e -x 80 -y 25 -c "$t" sh || fail "no tmux"
tmux -L "$sock" set-option -g status off >/dev/null


tmux -L "$sock" send-keys -t e2e "clear; echo MARKER-ONE" Enter
wait_for MARKER-ONE 50 || fail "shell did not start"
# From here on every byte sent to the terminal is kept.
tmux -L "$sock" pipe-pane -t e2e "cat >>'$work/plain.log'"
tmux -L "$sock" send-keys -t e2e \
  "'$bin/quendir' ORDERS.SLF; '$bin/balimor' MYSETUP; '$bin/nostrim' FIELDS.TXT; echo DONE-\$?" Enter
wait_for DONE-0 100 || fail "plain runs did not finish"
tmux -L "$sock" pipe-pane -t e2e
screen | grep -qF MARKER-ONE || fail "a plain run cleared the terminal"
screen | grep -qx "ORDERS.SLF converted to ORDERS.SLF" || fail "no quendir report line"
screen | grep -qx "MYSETUP.SET converted to MYSETUP.SET" || fail "no balimor report line"
[ "$(screen | grep -cx '        1 file(s) copied')" = 2 ] || fail "COPY count lines"
grep -q "converted to" "$work/plain.log" || fail "the terminal's output was not recorded"
# A plain run writes text and nothing else: not one escape sequence reaches the terminal.
if tr -d '\n' <"$work/plain.log" | grep -q "$(printf '\033')"; then
  fail "a plain run sent escape sequences: $(od -c "$work/plain.log" | head -20)"
fi
[ "$(tmux -L "$sock" display -p -t e2e '#{alternate_on}')" = 0 ] || fail "alternate screen on"
python3 "$fixtures/terminal_samples.py" verify "$t" || fail "files converted on the terminal"

# A read error while the report goes to a file: the box is drawn on the terminal, the file
# gets only the report, and the screen comes back as it was.
tmux -L "$sock" send-keys -t e2e "'$bin/quendir' SHORT.SLF >out.txt 2>err.txt; echo DONE-TWO" Enter
wait_for "Error reading from Screen Layout File" 50 || fail "no message box"
row=$(screen | sed -n 22p)
case "$row" in
  *"Error reading from Screen Layout File"*) ;;
  *) fail "message not on row 22: $row" ;;
esac
wait_for DONE-TWO 50 || fail "message box did not go away"
screen | grep -qF MARKER-ONE || fail "screen not restored after the box"
if screen | grep -qF "Error reading"; then fail "message left on the screen"; fi
[ "$(cat "$t/out.txt")" = "None to convert" ] || fail "redirected report: $(cat "$t/out.txt")"
[ ! -s "$t/err.txt" ] || fail "stderr with a terminal: $(cat "$t/err.txt")"
[ "$(tmux -L "$sock" display -p -t e2e '#{alternate_on}#{mouse_any_flag}#{cursor_flag}')" = 001 ] ||
  fail "terminal modes left behind"

# A mouse click ends the box early, as a key does, and its bytes do not reach the shell.
tmux -L "$sock" send-keys -t e2e "clear; '$bin/quendir' SHORT.SLF; echo DONE-THREE" Enter
wait_for "Error reading from Screen Layout File" 50 || fail "no message box for the click"
tmux -L "$sock" send-keys -t e2e -l "$(printf '\033[<0;30;22M')"
tmux -L "$sock" send-keys -t e2e -l "$(printf '\033[<0;30;22m')"
# The box stays a second; gone well before that means the click ended it.
wait_for DONE-THREE 4 || fail "a click did not end the message box"
if screen | grep -q '<0;30'; then fail "the click reached the shell"; fi

echo "formats tmux: ok"
