#!/bin/sh
# The suite as installed: `cmake --install` into a scratch prefix puts the programs, the help
# file and the manual pages where a Linux user looks for them, and the installed designer's
# Help finds its help file there with nothing of the build on PATH. A help file that cannot be
# found is told on the designer's screen, not painted over.
set -u
build="${SUITE_BUILD_DIR:?}"
sock="install-e2e-$$"
target=k
. "$(dirname "$0")/lib/tmux.sh"
fail=0
say() { printf '%s\n' "$*"; }
# see TEXT: as wait_for; a miss is told and the test goes on, failed.
see() { wait_for "$1" 60 && return 0; say "FAIL: never saw '$1'"; screen; fail=1; return 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { say "FAIL: install"; cat "$work/install.log"; exit 1; }
for f in bin/kovar bin/nostrim bin/tavire bin/molven bin/quendir bin/balimor bin/helpc bin/slftext \
         share/kovar/MOLVEN.HLP share/man/man1/kovar.1.gz share/man/man1/slftext.1.gz; do
  [ -e "$prefix/$f" ] || { say "FAIL: $f not installed"; fail=1; }
done
# Nothing but the programs of the suite goes to bin/.
extra="$(ls "$prefix/bin" | grep -v -x -e kovar -e nostrim -e tavire -e molven -e quendir -e balimor -e helpc -e slftext)"
[ -z "$extra" ] || { say "FAIL: installed besides the programs: $extra"; fail=1; }

mkdir "$work/cwd"
T -f /dev/null new-session -d -s k -x 80 -y 25 "sh"
T set -s escape-time 10
keys "cd '$work/cwd' && clear && PATH=/usr/bin:/bin KOVAR_QUIET=1 '$prefix/bin/kovar'; echo KOVAR-EXIT=\$?" Enter
see "Screen Designer" || exit 1
keys H
see "═ Topics ═" && see "│ Starting the designer"
keys Escape
sleep 0.5
screen | grep -q "Field list file" || { say "FAIL: the menu did not come back"; screen; fail=1; }

# Without its help file the viewer says so at once; the designer shows what it said.
rm "$prefix/share/kovar/MOLVEN.HLP"
keys H
see "Help file does not exist"
sleep 0.5
screen | grep -q "Help file does not exist" || { say "FAIL: the message did not stay"; screen; fail=1; }
keys Enter
see "Field list file"
keys Q
see "KOVAR-EXIT=0"
[ -z "$(ls -A "$work/cwd" | grep -v -e '^SETUPS.SET$' -e '^SETNAME.NAM$')" ] || { say "FAIL: files left: $(ls -A "$work/cwd")"; fail=1; }
[ "$fail" -eq 0 ] && say "install: ok"
exit "$fail"
