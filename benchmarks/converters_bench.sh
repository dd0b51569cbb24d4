#!/bin/sh
# Both converters' ALL runs over a directory of version 1 files, converted in place, beside
# cp of the same files into a fresh directory and beside the floor of a safe replace
# (replace_floor), at 2,000 files and at 500 (the growth from 500 to 2,000 shows whether a run
# stays linear: 4.00 is linear), each pair run in alternation. Every run starts from the same
# unconverted files. Prints RESULT, FLOOR and INTERNAL lines for ./bench.
# Usage: benchmarks/converters_bench.sh [bin-dir]   (default: $SUITE_BIN_DIR, else build/bin)
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/benchmarks/lib/timing.sh"
bin=${1:-${SUITE_BIN_DIR:-$here/build/bin}}
bin=$(cd "$bin" 2>/dev/null && pwd) || { echo "no directory $bin" >&2; exit 2; }
for p in quendir balimor; do
  [ -x "$bin/$p" ] || { echo "no $p in $bin (build first)" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/converters_bench.XXXXXX")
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

# One version 1 layout file: both header blocks, 20 fields, 2 titles, 1 box (2,729 bytes).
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

# One version 1 setup file, long form (834 bytes), as the test fixtures write it.
setup=$work/sample.set
python3 -c 'import sys
sys.path.insert(0, sys.argv[1])
import setup_files as s
sys.stdout.buffer.write(s.v1_bytes(s.sample_settings()))' "$here/tests/fixtures" > "$setup"
[ "$(wc -c <"$setup")" -eq 834 ] || { echo "setup sample has the wrong size" >&2; exit 2; }

# measure PROGRAM SAMPLE EXT COUNT: "PROGRAM ALL" in alternation with cp of the same files into
# a fresh directory, and with replace_floor (the same safe replace of each file with only the
# calls it needs: the floor), each run from the same unconverted files. Times go to
# t_PROGRAM_COUNT (against cp), t_cp_PROGRAM_COUNT, t_PROGRAM_COUNT_f (against the floor) and
# t_floor_PROGRAM_COUNT.
measure() {
  prog=$1; sample=$2; ext=$3; count=$4
  d=$work/$prog$count
  mkdir -p "$d/src" "$d/conv" "$d/floor"
  i=0
  while [ $i -lt "$count" ]; do cp "$sample" "$d/src/F$i.$ext"; i=$((i + 1)); done
  for side in conv floor; do
    printf 'rm -f "%s"/*\ncp "%s"/* "%s"/\n' "$d/$side" "$d/src" "$d/$side" > "$d/prep_$side.sh"
  done
  printf 'rm -rf "%s"\nmkdir "%s"\n' "$d/cp" "$d/cp" > "$d/prep_cp.sh"
  sync
  # The converter must really convert every file, and the floor make the same files.
  sh "$d/prep_conv.sh"
  (cd "$d/conv" && "$bin/$prog" ALL </dev/null >"$d/out.txt" 2>&1) || { echo "$prog ALL failed" >&2; exit 1; }
  done_count=$(grep -c ' converted to ' "$d/out.txt" || true)
  [ "$done_count" -eq "$count" ] || { echo "$prog: only $done_count of $count files converted" >&2; exit 1; }
  cp "$d/conv/F0.$ext" "$d/converted"
  sh "$d/prep_floor.sh"
  (cd "$d/floor" && "$bin/replace_floor" "$d/converted" "$ext" >/dev/null) || { echo "replace_floor failed" >&2; exit 1; }
  (cd "$d/conv" && ls -A && cat ./*) > "$d/made_conv"
  (cd "$d/floor" && ls -A && cat ./*) > "$d/made_floor"
  cmp -s "$d/made_conv" "$d/made_floor" || { echo "replace_floor made other files than $prog" >&2; exit 1; }
  set -- "$d"/src/*
  pair_runs "$work/t_${prog}_$count" "$work/t_cp_${prog}_$count" "sh $d/prep_conv.sh" "sh $d/prep_cp.sh" \
    "$d/conv" "" "$bin/$prog" ALL ::: cp "$@" "$d/cp/" || { echo "$prog ALL failed under the timer" >&2; exit 1; }
  pair_runs "$work/t_${prog}_${count}_f" "$work/t_floor_${prog}_$count" "sh $d/prep_conv.sh" "sh $d/prep_floor.sh" \
    "$d/conv" "$d/floor" "$bin/$prog" ALL ::: "$bin/replace_floor" "$d/converted" "$ext" ||
    { echo "$prog ALL failed under the timer" >&2; exit 1; }
  rm -rf "$d"
}

for prog in quendir balimor; do
  case $prog in quendir) sample=$sample ext=SLF ;; balimor) sample=$setup ext=SET ;; esac
  for count in 500 2000; do measure $prog "$sample" $ext $count; done
  for count in 500 2000; do
    echo "$prog ALL, $count files: $(median "$work/t_${prog}_$count") ms (runs $(spread "$work/t_${prog}_$count")); cp: $(median "$work/t_cp_${prog}_$count") ms; floor: $(median "$work/t_floor_${prog}_$count") ms"
  done
done
for prog in quendir balimor; do
  report_pair RESULT ${prog}_all_2000_files "$work/t_${prog}_2000" "$work/t_cp_${prog}_2000" ms "cp of the same 2,000 files"
  for count in 500 2000; do
    report_pair FLOOR ${prog}_all_${count}_files "$work/t_${prog}_${count}_f" "$work/t_floor_${prog}_$count" ms \
      "replace_floor: open, flock, fstat, read, create O_EXCL, write, close, link, rename, setxattr, rename, close a file"
  done
done
for prog in quendir balimor; do
  report INTERNAL ${prog}_all_2000_against_500_files "$work/t_${prog}_2000" "$work/t_${prog}_500" ms "the same at 500 files (linear: 4.00)"
done
report INTERNAL cp_2000_against_500_files "$work/t_cp_quendir_2000" "$work/t_cp_quendir_500" ms "the same at 500 files (linear: 4.00)"
