#!/bin/sh
# Unsaved work on SIGTERM and SIGHUP: the editor with changed text and the designer with a
# changed layout are killed in tmux; each writes an emergency file beside the file (never
# over it), says its name, ends as the signal ends it, and the next session on that file is
# told. The designer's work files go as on a normal exit. Nothing unsaved: no file.
set -u
bin="${SUITE_BIN_DIR:?}"
src="${SUITE_SOURCE_DIR:?}"
base="emergency-$$"
n=0
sock="$base-0"
. "$(dirname "$0")/lib/tmux.sh"
dir="$work/files"
mkdir -p "$dir"

# start PROGRAM ARGS...: a fresh server whose pane runs the program under a known pid, then
# records its exit status and waits.
start() {
  T kill-server 2>/dev/null
  n=$((n + 1))
  sock="$base-$n"
  rm -f "$work/pid" "$work/rc"
  T -f /dev/null new-session -d -x 80 -y 25 -c "$dir" -e KOVAR_QUIET=1 -e LANG=C.UTF-8 \
    "sh -c 'echo \$\$ > \"$work/pid\"; exec \"\$@\"' sh $*; echo rc=\$? > '$work/rc'; sleep 600"
  T set -s escape-time 10
  wait_file "$work/pid" || fail "$1 did not start"
}
# stop SIGNAL: kills the program and waits for its end.
stop() {
  kill "-$1" "$(cat "$work/pid")"
  wait_file "$work/rc" || fail "did not end on SIG$1"
}

# The editor: changed text, SIGTERM.
printf 'first line\r\n' > "$dir/NOTES.TXT"
start "$bin/tavire" NOTES.TXT
expect "first line"
text "added words "
expect "added words"
stop TERM
grep -qx "rc=143" "$work/rc" || miss "tavire on SIGTERM: $(cat "$work/rc"), 143 expected"
expect "tavire: unsaved text of NOTES.TXT written to NOTES.TXT.save"
[ "$(cat "$dir/NOTES.TXT")" = "$(printf 'first line\r')" ] || miss "NOTES.TXT changed: $(cat "$dir/NOTES.TXT")"
grep -q "^added words first line" "$dir/NOTES.TXT.save" || miss "NOTES.TXT.save: $(cat "$dir/NOTES.TXT.save" 2>&1)"

# Opened again: told of the emergency file at once.
start "$bin/tavire" NOTES.TXT
expect "NOTES.TXT.save holds unsaved text of an earlier session"
# A hangup with changed text again: the first emergency file stays, the next name is taken.
text "more "
expect "more first line"
stop HUP
grep -qx "rc=129" "$work/rc" || miss "tavire on SIGHUP: $(cat "$work/rc"), 129 expected"
grep -q "^added words first line" "$dir/NOTES.TXT.save" || miss "NOTES.TXT.save was overwritten"
grep -q "^more first line" "$dir/NOTES.TXT.save.1" || miss "NOTES.TXT.save.1: $(cat "$dir/NOTES.TXT.save.1" 2>&1)"

# Nothing changed: no emergency file.
printf 'calm\r\n' > "$dir/CALM.TXT"
start "$bin/tavire" CALM.TXT
expect "calm"
stop TERM
ls "$dir" | grep -q "^CALM.TXT.save" && miss "an emergency file for unchanged text"

# The designer: a layout saved, then changed, then SIGTERM.
cp -r "$src/examples/." "$dir/"
start "$bin/kovar" CUSTOMER.TXT
expect "Screen 1/2" 100
[ -f "$dir/DBFiles.tmp" ] || miss "no DBFiles.tmp while the designer runs"
keys F S
expect "Filename: CUSTOMER.SLF"
keys Enter
expect "Screen saved to SLF"
wait_file "$dir/CUSTOMER.SLF" || fail "the layout was not saved"
# The message after it closes on a key that does nothing else; Esc then opens the bar.
expect "Entering Screen Edit Mode"
keys Escape
expect_gone "Entering Screen Edit Mode"
keys Escape T A
expect "Text:"
text "EMERGENCY TITLE"
keys Enter Enter
expect "EMERGENCY TITLE"
cp "$dir/CUSTOMER.SLF" "$work/saved.SLF"
stop TERM
grep -qx "rc=143" "$work/rc" || miss "kovar on SIGTERM: $(cat "$work/rc"), 143 expected"
expect "kovar: unsaved layout written to CUSTOMER.SLF.save"
cmp -s "$dir/CUSTOMER.SLF" "$work/saved.SLF" || miss "CUSTOMER.SLF changed"
"$bin/slftext" "$dir/CUSTOMER.SLF.save" | grep -q 'text="EMERGENCY TITLE"' ||
  miss "CUSTOMER.SLF.save does not hold the title: $("$bin/slftext" "$dir/CUSTOMER.SLF.save" 2>&1 | head -3)"
[ -e "$dir/DBFiles.tmp" ] && miss "DBFiles.tmp left behind"

# Opened again: told; the emergency file opens as a layout.
start "$bin/kovar" CUSTOMER.SLF
expect "CUSTOMER.SLF.save holds an unsaved layout" 100
stop TERM
start "$bin/kovar" CUSTOMER.SLF.save
expect "EMERGENCY TITLE" 100
stop HUP
grep -qx "rc=129" "$work/rc" || miss "kovar on SIGHUP: $(cat "$work/rc"), 129 expected"
ls "$dir" | grep -q "^CUSTOMER.SLF.save.save" && miss "an emergency file for an unchanged layout"

finish "emergency files: ok"
