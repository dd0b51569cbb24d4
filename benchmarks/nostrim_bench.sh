#!/bin/sh
# nostrim over 1,000 DBF files, side by side with Debian's python3-dbfread reading the same
# headers: DBF(..., load=False) parses the header and descriptors only, like nostrim, and
# ignorecase=False opens the name as given, like nostrim (the default scans the directory for
# every table, which is work nostrim does not do). Both are whole processes started alike, in
# alternation. Beside it, nostrim against its floor (nostrim_floor: the same headers read and
# the same bytes written with only the calls that needs), checked to write the same file.
# Usage: benchmarks/nostrim_bench.sh [path/to/nostrim]   (default: build/bin/nostrim)
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/benchmarks/lib/timing.sh"
nostrim=${1:-${SUITE_BIN_DIR:-$here/build/bin}/nostrim}
files=${BENCH_FILES:-1000}
py=/usr/bin/python3

case $nostrim in /*) ;; *) nostrim=$(pwd)/$nostrim ;; esac
if [ ! -x "$nostrim" ]; then
  echo "nostrim not found at $nostrim (build first: ./test or cmake --build build --target nostrim)" >&2
  exit 1
fi
if ! "$py" -c 'import dbfread' 2>/dev/null; then
  if [ "$(id -u)" = 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y python3-dbfread >/dev/null 2>&1 || true
  fi
  if ! "$py" -c 'import dbfread' 2>/dev/null; then
    echo "python3-dbfread is missing: apt-get install python3-dbfread" >&2
    exit 1
  fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# dBASE III files, 4 to 19 fields and 100 records each, written byte by byte.
"$py" - "$work" "$files" <<'PY'
import os, struct, sys
work, count = sys.argv[1], int(sys.argv[2])
types = [('C', 20, 0), ('N', 10, 2), ('D', 8, 0), ('L', 1, 0), ('N', 5, 0), ('C', 40, 0)]
with open(os.path.join(work, 'DBFTMP.TMP'), 'wb') as lst:
    for i in range(count):
        name = 'T%04d' % i
        nfields = 4 + i % 16
        fields = [('FIELD%d' % k, ) + types[(i + k) % len(types)] for k in range(nfields)]
        reclen = 1 + sum(f[2] for f in fields)
        hdrlen = 32 + 32 * nfields + 1
        records = 100
        out = bytearray(struct.pack('<BBBBIHH20x', 3, 124, 5, 17, records, hdrlen, reclen))
        for fname, ftype, flen, fdec in fields:
            out += struct.pack('<11sc4xBB14x', fname.encode(), ftype.encode(), flen, fdec)
        out += b'\r'
        out += (b' ' + b'x' * (reclen - 1)) * records + b'\x1a'
        with open(os.path.join(work, name + '.DBF'), 'wb') as f:
            f.write(out)
        lst.write(name.encode() + b'\r\n')
PY

cat > "$work/reader.py" <<'PY'
import sys
from dbfread import DBF
out = []
for line in open('DBFTMP.TMP'):
    name = line.strip()
    if not name:
        continue
    table = DBF(name + '.DBF', load=False, ignorecase=False)
    alias = name.upper()
    for f in table.fields:
        out.append((alias, f.name[:10], f.type, f.length, f.decimal_count))
with open('READER.TXT', 'w') as o:
    for a, n, t, l, d in out:
        o.write('%s %s %s %d %d\n' % (a, n, t, l, d))
PY

floor=$(dirname "$nostrim")/nostrim_floor
[ -x "$floor" ] || { echo "no nostrim_floor beside $nostrim (build first)" >&2; exit 1; }
export SUITE_BIN_DIR="${SUITE_BIN_DIR:-$(dirname "$nostrim")}"
cd "$work"
pair_runs t_nostrim t_reader "" "" "" "" "$nostrim" OUT.TXT ::: "$py" reader.py
pair_runs t_nostrim_f t_floor "" "" "" "" "$nostrim" OUT.TXT ::: "$floor" FLOOR.TXT
cmp -s OUT.TXT FLOOR.TXT || { echo "nostrim_floor wrote other bytes than nostrim" >&2; exit 1; }

# Both must have seen the same fields.
tr -s ' ' < OUT.TXT | sed 's/^ //; s/\r$//; s/ $//; s/->/ /' | sort > a.txt
sort READER.TXT > b.txt
if ! cmp -s a.txt b.txt; then
  echo "nostrim and dbfread disagree:" >&2
  diff a.txt b.txt | head >&2
  exit 1
fi
lines=$(wc -l < a.txt)

echo "DBF files: $files, field lines: $lines (identical in both)"
echo "nostrim:          $(median t_nostrim) ms (runs $(spread t_nostrim))"
echo "python3-dbfread:  $(median t_reader) ms (runs $(spread t_reader))"
echo "floor:            $(median t_floor) ms (runs $(spread t_floor)), the same bytes"
report_pair RESULT nostrim_${files}_dbf_headers t_nostrim t_reader ms "python3-dbfread, same headers"
report_pair FLOOR nostrim_${files}_dbf_headers t_nostrim_f t_floor ms "nostrim_floor: open, 2 reads, close a table; 1 write, fsync, rename"
