#!/bin/sh
# A table of command lines per program: the line each writes (on the stream it belongs to),
# the exit code (0 done, 1 could not do what was asked, 2 an unusable command line) and the
# files it made or changed. Each row runs without a terminal in a fresh copy of the fixture
# directory.
set -u
bin="${SUITE_BIN_DIR:?}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT INT TERM
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# The fixture: a version 1 and a version 2 layout, a version 1 setup, a DBF and its list, help
# sources with and without errors, bad slftext text, a directory.
fixture="$work/fixture"
mkdir -p "$fixture/ADIR"
cd "$fixture" || exit 1
printf 'slftext layout 1\nsecondBlock yes\nscreenCount 1\n' | "$bin/slftext" --build - OLD.SLF || fail "fixture OLD.SLF"
printf 'slftext layout 2\nscreenCount 1\n' | "$bin/slftext" --build - V2.SLF || fail "fixture V2.SLF"
head -c 767 /dev/zero > OLD.SET
cp "${SUITE_SOURCE_DIR:?}/examples/CUSTOMER.DBF" CUSTOMER.DBF
printf 'CUSTOMER.DBF\r\n' > DBFTMP.TMP
printf '.width 3\n.topic 1 A\n{@9:x}\n' > BAD.SRC
printf '.topic 1 A\nhello\n' > GOOD.SRC
printf '.topic 1 A\n%s\n' "$(printf '%078d' 0)" > WIDE.SRC
printf 'slftext layout 2\nfield kind="C" row=300\n' > BAD.TXT
cp "$bin/MOLVEN.HLP" HELP.HLP

# state DIR: one line per file, its name and checksum.
state() { (cd "$1" && find . -type f | sort | while read -r f; do printf '%s %s\n' "$f" "$(cksum < "$f")"; done); }
state "$fixture" > "$work/before"

# Columns: program | arguments | stream (out, err) | text the stream holds | exit code |
# files made or changed, sorted ("-" for none).
while IFS='|' read -r prog args stream text code touched; do
  case "$prog" in ''|'#'*) continue ;; esac
  rm -rf "$work/cwd"
  cp -r "$fixture" "$work/cwd"
  cd "$work/cwd" || exit 1
  # shellcheck disable=SC2086
  setsid "$bin/$prog" $args </dev/null >"$work/out" 2>"$work/err"
  rc=$?
  what="$prog $args"
  [ "$rc" -eq "$code" ] || fail "$what: exit code $rc, $code expected ($(head -2 "$work/err"))"
  # An empty text: the stream stays empty.
  if [ -z "$text" ]; then
    [ ! -s "$work/$stream" ] || fail "$what: std$stream not empty: $(head -3 "$work/$stream")"
  else
    grep -qF -- "$text" "$work/$stream" || fail "$what: '$text' not on std$stream: $(head -3 "$work/$stream")"
  fi
  cd "$work" || exit 1
  state "$work/cwd" > "$work/after"
  made="$(diff "$work/before" "$work/after" | sed -n 's/^> \.\/\([^ ]*\) .*/\1/p' | sort | tr '\n' ' ' | sed 's/ $//')"
  gone="$(diff "$work/before" "$work/after" | sed -n 's/^< \.\/\([^ ]*\) .*/\1/p' | sort)"
  [ "${made:--}" = "$touched" ] || fail "$what: files made or changed '${made:--}', '$touched' expected"
  for f in $gone; do
    grep -q "^\./$f " "$work/after" || fail "$what: $f is gone"
  done
done <<'TABLE'
quendir||out|QUENDIR version 1 SLF to version 2 SLF file converter program|0|-
quendir|OLD.SLF|out|OLD.SLF converted to OLD.SLF|0|OLD.BAK OLD.SLF
quendir|OLD.SLF NEW.SLF|out|OLD.SLF converted to NEW.SLF|0|NEW.SLF
quendir|V2.SLF|out|None to convert|0|-
quendir|ALL|out|OLD.SLF converted to OLD.SLF|0|OLD.BAK OLD.SLF
quendir|NOPE.SLF|out|SLF file: NOPE.SLF not found|1|-
quendir|OLD.TXT|out|Invalid file extension: .TXT - should be SLF|1|-
quendir|-x|err|quendir: unknown option '-x'|2|-
quendir|-- -x|out|Invalid file extension:  - should be SLF|1|-
balimor||out|BALIMOR version 1 .SET to version 2 .SET file converter program|0|-
balimor|OLD|out|OLD.SET converted to OLD.SET|0|OLD.BAK OLD.SET
balimor|NOPE|out|Setup file: NOPE.SET not found|1|-
balimor|OLD.TXT|out|Invalid file extension: .TXT - should be SET|1|-
balimor|--all|err|balimor: unknown option '--all'|2|-
nostrim||out|NOSTRIM  <textfile>|0|-
nostrim|OUT.TXT|out||0|OUT.TXT
nostrim|/nonexistent/dir/OUT.TXT|err|Cannot write the field list file /nonexistent/dir/OUT.TXT|1|-
nostrim|-o|err|nostrim: unknown option '-o'|2|-
tavire||out|TAVIRE  <filename>|0|-
tavire|-h|err|tavire: unknown option '-h'|2|-
tavire|-- -h V|err|tavire: -h: cannot open the file|1|-
tavire|ADIR V|err|tavire: ADIR: cannot open the file|1|-
tavire|NEW.TXT|err|tavire: no terminal to read keys from|1|-
molven|/?|out|MOLVEN  <showindex> <topicno> <helpfile>|0|-
molven|NOPE|out|Help file does not exist|1|-
molven|FALSE 70000 HELP|out|MOLVEN  <showindex> <topicno> <helpfile>|2|-
molven|-i|err|molven: unknown option '-i'|2|-
kovar|-x|err|kovar: unknown option '-x'|2|-
kovar|A.SLF B.SLF|err|kovar: only one layout file can be opened|2|-
kovar|OLD.SLF CUSTOMER.DBF|err|kovar: a layout, a field list and DBF files cannot be opened together|2|-
kovar|OLD.SLF|err|kovar: no terminal to read keys from|1|-
helpc||err|usage: helpc SOURCE OUTPUT|2|-
helpc|GOOD.SRC OUT.HLP|out||0|OUT.HLP
helpc|WIDE.SRC OUT.HLP|err|WIDE.SRC:2: warning: line is 78 characters|0|OUT.HLP
helpc|BAD.SRC OUT.HLP|err|BAD.SRC:1: .width needs a number from 8 to 76|1|-
helpc|BAD.SRC OUT.HLP|err|BAD.SRC:3: topic 9 does not exist|1|-
helpc|ADIR OUT.HLP|err|helpc: cannot read ADIR: Is a directory|1|-
helpc|-W BAD.SRC OUT.HLP|err|helpc: unknown option '-W'|2|-
slftext|OLD.SLF|out|slftext layout 1|0|-
slftext|V2.SLF|out|slftext layout 2|0|-
slftext|/etc/passwd|out|slftext raw|0|-
slftext|ADIR|err|slftext: cannot read ADIR: Is a directory|1|-
slftext|NOPE.SLF|err|slftext: cannot read NOPE.SLF: No such file or directory|1|-
slftext|--build BAD.TXT X.SLF|err|BAD.TXT:2: row: 300 is out of range 0 to 255|1|-
slftext|--build GOOD.TXT|err|usage: slftext FILE|2|-
slftext|-x|err|slftext: unknown option '-x'|2|-
TABLE

# A file the user may not read is named with the reason (root reads everything: skipped).
if [ "$(id -u)" -ne 0 ]; then
  rm -rf "$work/cwd" && cp -r "$fixture" "$work/cwd" && cd "$work/cwd" || exit 1
  cp OLD.SLF SECRET.SLF && chmod 000 SECRET.SLF
  setsid "$bin/quendir" SECRET.SLF </dev/null >"$work/out" 2>"$work/err"; rc=$?
  [ "$rc" -eq 1 ] || fail "quendir SECRET.SLF: exit code $rc"
  grep -q "SLF file: SECRET.SLF cannot be read - Permission denied - not converted" "$work/out" ||
    fail "quendir SECRET.SLF: $(cat "$work/out")"
  setsid "$bin/quendir" ALL </dev/null >"$work/out" 2>"$work/err"; rc=$?
  [ "$rc" -eq 1 ] || fail "quendir ALL with SECRET.SLF: exit code $rc"
  grep -q "SECRET.SLF cannot be read - Permission denied" "$work/out" || fail "quendir ALL: $(cat "$work/out")"
  chmod 600 SECRET.SLF
  cd "$work" || exit 1
fi
[ "$failed" -eq 0 ] && echo "command lines: ok"
exit "$failed"
