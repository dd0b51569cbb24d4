#!/bin/sh
# Converts a directory of 2,000 version 1 layout files in place with "quendir ALL" and
# compares the time with copying the same files with cp. Prints both times and the ratio;
# exits non-zero when the converter takes more than 3 times as long as cp.
# Usage: benchmarks/quendir_bench.sh [bin-dir]   (default: $SUITE_BIN_DIR, else build/bin)
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-${SUITE_BIN_DIR:-$here/build/bin}}
bin=$(cd "$bin" 2>/dev/null && pwd) || { echo "no directory $bin" >&2; exit 2; }
quendir=$bin/quendir
count=${QUENDIR_BENCH_FILES:-2000}
[ -x "$quendir" ] || { echo "no quendir in $bin (build first)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quendir_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

zeros() { head -c "$1" /dev/zero; }
byte() { printf "\\$(printf '%03o' "$1")"; }
# string[capacity]: length byte, text, zeros
str() { byte ${#1}; printf '%s' "$1"; zeros $(($2 - ${#1})); }
# record number, kind, name, text, left, row, right, screen, extra
rec() {
  byte "$1"; byte 0; byte 1
  str "$3" 10; str "$4" 78
  printf '%s' "$2"; byte $(($7 - $5 + 1)); byte 0
  byte "$5"; byte "$6"; byte "$7"; byte "$6"
  byte 2; byte "$6"; byte $(($5 > 2 ? $5 - 2 : 2)); byte "$6"
  byte "$8"; byte "$9"; byte 31; byte 30; byte 31
}

# One version 1 file: both header blocks, 20 fields, 2 titles, 1 box (2,729 bytes).
sample=$work/sample.slf
{
  printf '\037\160\037\036\037\033\032\036 \000\001\001'
  str CUSTOMER 8; str ORDERS 8; n=3; while [ $n -le 10 ]; do str '' 8; n=$((n + 1)); done
  byte 0; byte 1; byte 20; byte 1; byte 2; byte 1; byte 0; zeros 40
  byte 4; byte 25; byte 5; zeros 16; zeros 40; zeros 8; printf 'END$'; byte 4; byte 0
  i=1
  while [ $i -le 20 ]; do rec $i C "FIELD$i" "Field number $i" 20 $((i + 2)) 39 1 0; i=$((i + 1)); done
  rec 21 T '' 'ORDER ENTRY' 34 1 44 1 0
  rec 22 T '' 'Press F10 to save' 31 24 47 1 0
  rec 23 X '' '' 1 1 80 1 30
} >"$sample"
[ "$(wc -c <"$sample")" -eq 2729 ] || { echo "sample file has the wrong size: $(wc -c <"$sample")" >&2; exit 2; }

mkdir "$work/src" "$work/cp" "$work/conv"
i=0
while [ $i -lt "$count" ]; do
  cp "$sample" "$work/src/L$i.SLF"
  i=$((i + 1))
done
cp "$work"/src/*.SLF "$work/conv/"
sync

now() { date +%s%N; }
t0=$(now)
cp "$work"/src/*.SLF "$work/cp/"
t1=$(now)
(cd "$work/conv" && "$quendir" ALL >"$work/quendir.out" 2>"$work/quendir.err" </dev/null) ||
  { echo "quendir failed: $(cat "$work/quendir.err")" >&2; exit 1; }
t2=$(now)

converted=$(grep -c ' converted to ' "$work/quendir.out" || true)
[ "$converted" -eq "$count" ] || { echo "only $converted of $count files converted" >&2; exit 1; }
[ "$(wc -c <"$work/conv/L0.SLF")" -eq $((504 + 23 * 109)) ] || { echo "bad output size" >&2; exit 1; }

cp_ms=$(( (t1 - t0) / 1000000 ))
conv_ms=$(( (t2 - t1) / 1000000 ))
[ "$cp_ms" -gt 0 ] || cp_ms=1
ratio_x100=$(( conv_ms * 100 / cp_ms ))
printf 'files: %d\ncp: %d ms\nquendir ALL: %d ms\nratio: %d.%02d\n' "$count" "$cp_ms" "$conv_ms" \
  $((ratio_x100 / 100)) $((ratio_x100 % 100))
[ "$ratio_x100" -le 300 ] || { echo "quendir is more than 3 times slower than cp" >&2; exit 1; }
