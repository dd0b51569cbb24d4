#!/bin/sh
# One manual page per program, in section 1, that groff formats without a single warning and
# that has the sections a reader looks for, a NAME line apropos finds under "kovar", and the
# option that ends the options.
set -u
build="${SUITE_BUILD_DIR:?}"
command -v groff >/dev/null 2>&1 || { echo "groff is not installed: skipped"; exit 77; }
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
for prog in kovar nostrim tavire molven quendir balimor helpc slftext; do
  page="$build/man/$prog.1"
  [ -f "$page" ] || { fail "no manual page for $prog"; continue; }
  warnings="$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)"
  [ -z "$warnings" ] || fail "$prog.1: $warnings"
  text="$(LC_ALL=C.UTF-8 groff -man -Tutf8 -P-c -P-b -P-u "$page" 2>/dev/null)"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" "SEE ALSO"; do
    printf '%s\n' "$text" | grep -q "^$section" || fail "$prog.1 has no $section"
  done
  printf '%s\n' "$text" | grep -q -- "--version" || fail "$prog.1 does not list --version"
  grep -q "@PROJECT_VERSION@" "$page" && fail "$prog.1: version not filled in"
  # `man -k kovar` finds every program of the suite by its NAME line.
  sed -n '/^\.SH NAME/{n;p;}' "$page" | grep -qi kovar || fail "$prog.1: the NAME line does not say Kovar"
  grep -q "^\.B \\\\-\\\\-\$" "$page" || fail "$prog.1 does not tell what -- does"
done
if command -v man >/dev/null 2>&1; then
  out="$(MANWIDTH=80 man -l "$build/man/kovar.1" 2>&1 >/dev/null)"
  [ -z "$out" ] || fail "man -l kovar.1: $out"
fi
[ "$failed" -eq 0 ] && echo "manual pages: ok"
exit "$failed"
