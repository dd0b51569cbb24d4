#!/bin/sh
# tavire and nano on large files: the time a key costs in a 1 MB and in a 16 MB text. Both run
# on their own 80x25 pseudo-terminal through pty_run, open an LF text at its first line, get a
# script of keys (each round: type a character, Enter, Down) and quit without saving. Every
# size runs with a short and a long script; the difference of the two times over the
# difference of their key counts is the time per key, whatever loading the file costs. A cost
# that grows with the text (a whole-text move per key) shows as a 16 MB figure well above the
# 1 MB one. Skips nano (and says so) where it is not installed: ./bench installs it.
# Usage: benchmarks/tavire_large_bench.sh [build-dir]
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
bench_name=tavire_large
. "$root/benchmarks/lib/tavire_setup.sh"
cd "$work"
have_nano=1
command -v nano >/dev/null 2>&1 || { have_nano=0; echo "nano is not installed: tavire alone (apt-get install nano)"; }

few=100   # rounds of the short script
many=600  # rounds of the long one
keys_of() {  # rounds: the script, 3 keys a round
  awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) printf "x\\r\\e[B" }'
}
quit_tavire="$(printf '\013\021')y"  # ^K ^Q, then Y: quit without saving
quit_nano="$(printf '\030')n"        # ^X, then N: do not save
short_keys=$(keys_of $few)
long_keys=$(keys_of $many)
per_key_keys=$(( (many - few) * 3 ))

for mb in 1 16; do
  make_text $((mb * 1048576)) text.crlf
  tr -d '\r' < text.crlf > "text_$mb.txt"
done
rm -f text.crlf

# one_run EDITOR MB SCRIPT-NAME: one timed run, its milliseconds appended to t_EDITOR_MB_SCRIPT.
one_run() {
  ed=$1; mb=$2; which=$3
  eval "script=\$${which}_keys"
  cp "text_$mb.txt" edited.txt
  case $ed in
    tavire) "$bin/pty_run" --after 'Line:' --keys "$script$quit_tavire" -- "$bin/tavire" edited.txt 2> run.log ;;
    nano) "$bin/pty_run" --after '^G' --keys "$script$quit_nano" -- nano --ignorercfiles --restricted edited.txt 2> run.log ;;
  esac
  cmp -s edited.txt "text_$mb.txt" || { echo "$ed changed the file it was told to quit without saving" >&2; exit 1; }
  sed -n 's/.*exit_ms=\([0-9.]*\).*/\1/p' run.log >> "t_${ed}_${mb}_$which"
}

editors=tavire
[ $have_nano -eq 1 ] && editors="tavire nano"
for ed in $editors; do
  for mb in 1 16; do
    one_run "$ed" "$mb" short  # warm-up
    : > "t_${ed}_${mb}_short"; : > "t_${ed}_${mb}_long"
    i=0
    while [ $i -lt "$bench_runs" ]; do one_run "$ed" "$mb" short; one_run "$ed" "$mb" long; i=$((i + 1)); done
    # microseconds per key from the medians of the two scripts
    awk -v s="$(median "t_${ed}_${mb}_short")" -v l="$(median "t_${ed}_${mb}_long")" -v k=$per_key_keys \
      'BEGIN { printf "%.1f\n", (l - s) * 1000 / k }' > "k_${ed}_$mb"
    echo "$ed, $mb MB: start and $((few * 3)) keys $(median "t_${ed}_${mb}_short") ms, $((many * 3)) keys $(median "t_${ed}_${mb}_long") ms: $(cat "k_${ed}_$mb") us a key"
  done
done

per_key() { cat "k_$1_$2"; }
for mb in 1 16; do
  if [ $have_nano -eq 1 ]; then
    o=$(per_key tavire $mb); p=$(per_key nano $mb)
    r=$(awk -v o="$o" -v p="$p" 'BEGIN { if (p + 0 <= 0) print "-"; else printf "%.2f", o / p }')
    echo "RESULT tavire_key_in_${mb}_mb_text $o $p $r us - - nano 7, the same keys in the same LF text, both on a pty"
  fi
done
o1=$(per_key tavire 1); o16=$(per_key tavire 16)
r=$(awk -v a="$o16" -v b="$o1" 'BEGIN { if (b + 0 <= 0) print "-"; else printf "%.2f", a / b }')
echo "INTERNAL tavire_key_16_mb_over_1_mb $o16 $o1 $r us - - the same keys in a 1 MB text: flat is near 1"
