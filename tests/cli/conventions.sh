#!/bin/sh
# Every program answers --help and --version on standard output with exit code 0, wherever
# the word stands (1, said on standard error, when the answer cannot be written), and touches
# no file; the usage texts of the old command lines stay.
set -u
bin="${SUITE_BIN_DIR:?}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT INT TERM
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
mkdir "$work/cwd"
cd "$work/cwd"

# run PROGRAM ARGS...: output in $work/out and $work/err, exit code in $rc; no terminal.
run() {
  setsid "$bin/$@" </dev/null >"$work/out" 2>"$work/err"
  rc=$?
}
untouched() {
  [ -z "$(ls -A)" ] || { fail "$1 left files: $(ls -A)"; rm -rf ./* ./.[!.]*; }
}

version="$(sed -n 's/^project(kovar VERSION \([0-9.]*\).*/\1/p' "${SUITE_SOURCE_DIR:?}/CMakeLists.txt")"
for prog in kovar nostrim tavire molven quendir balimor helpc slftext; do
  for args in "--help" "NEW.TXT --help" "--help NEW.TXT" "--version" "NEW.SLF --version"; do
    run $prog $args
    [ "$rc" -eq 0 ] || fail "$prog $args: exit code $rc"
    [ -s "$work/err" ] && fail "$prog $args wrote to standard error: $(cat "$work/err")"
    case "$args" in
      *--help*) head -1 "$work/out" | grep -q "^Usage: $prog " || fail "$prog $args: $(head -3 "$work/out")"
                grep -q -- "--version" "$work/out" || fail "$prog --help does not list --version"
                grep -q "man $prog" "$work/out" || fail "$prog --help does not name its manual page" ;;
      *) [ "$(cat "$work/out")" = "$prog (Kovar screen designer suite) $version" ] ||
           fail "$prog $args: '$(cat "$work/out")', version $version expected" ;;
    esac
    untouched "$prog $args"
  done
  # An answer that cannot be written is a failure, said on standard error.
  if [ -w /dev/full ]; then
    setsid "$bin/$prog" --help </dev/null >/dev/full 2>"$work/err"
    rc=$?
    [ "$rc" -eq 1 ] || fail "$prog --help >/dev/full: exit code $rc"
    grep -q "^$prog: cannot write to standard output: No space left on device" "$work/err" ||
      fail "$prog --help >/dev/full said: $(cat "$work/err")"
  fi
done

# The command lines as they were: usage without parameters, molven's /?.
while IFS='|' read -r prog args first; do
  run $prog $args
  [ "$rc" -eq 0 ] || fail "$prog $args: exit code $rc"
  grep -q -- "$first" "$work/out" || fail "$prog $args: '$first' expected, got $(head -3 "$work/out")"
  untouched "$prog $args"
done <<'CASES'
quendir||QUENDIR version 1 SLF to version 2 SLF file converter program
balimor||BALIMOR version 1 .SET to version 2 .SET file converter program
nostrim||NOSTRIM  <textfile>
tavire||TAVIRE  <filename>
molven|/?|MOLVEN  <showindex> <topicno> <helpfile>
CASES
# ./run tells what it takes without building anything.
"${SUITE_SOURCE_DIR:?}/run" --help >"$work/out" 2>"$work/err" || fail "./run --help: exit code $?"
head -1 "$work/out" | grep -q "^Usage: ./run " || fail "./run --help: $(head -2 "$work/out")"
[ -s "$work/err" ] && fail "./run --help wrote to standard error: $(cat "$work/err")"
# A program name that is none is said before anything is built.
"${SUITE_SOURCE_DIR:?}/run" nosuch >"$work/out" 2>"$work/err"
rc=$?
[ "$rc" -eq 2 ] || fail "./run nosuch: exit code $rc"
head -1 "$work/err" | grep -q "^run: no such program: nosuch" || fail "./run nosuch: $(head -3 "$work/err")"
[ "$(wc -l < "$work/err")" -eq 1 ] || fail "./run nosuch did more: $(cat "$work/err")"
# With everything built (this very build is ./run's), ./run says only what it starts.
if [ "$(cd "${SUITE_BUILD_DIR:-/nonexistent}" 2>/dev/null && pwd)" = "$(cd "$SUITE_SOURCE_DIR/build" 2>/dev/null && pwd)" ]; then
  "$SUITE_SOURCE_DIR/run" quendir </dev/null >"$work/out" 2>"$work/err"
  [ "$(cat "$work/err")" = "run: starting quendir" ] || fail "./run quendir with nothing to build: $(cat "$work/err")"
  grep -q "^QUENDIR version 1" "$work/out" || fail "./run quendir: $(head -2 "$work/out")"
fi
[ "$failed" -eq 0 ] && echo "conventions: ok"
exit "$failed"
