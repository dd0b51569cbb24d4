#!/bin/sh
# tavire and nano paging through a 60,000-byte text: the time a PgDn or PgUp costs and the
# peak memory after paging. Both run on their own 80x25 pseudo-terminal through pty_run (which
# reports the program's peak resident memory), open the text, get a script of keys (each
# round: PgDn to the end, PgUp back to the top) and quit without saving. A short and a long
# script: the difference of their times over the difference of their key counts is the time
# a key, whatever loading the file costs. Runs alternate between the two editors.
# Usage: benchmarks/tavire_paging_bench.sh [build-dir]
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
bench_name=tavire_paging
. "$root/benchmarks/lib/tavire_setup.sh"
command -v nano >/dev/null 2>&1 || { echo "nano is missing: apt-get install nano" >&2; exit 1; }
cd "$work"
make_text 60000 text.crlf
tr -d '\r' < text.crlf > text.txt
pages=$(( $(wc -l < text.txt) / 20 + 2 ))   # PgDn presses that reach the end from the top
few=1; many=6                              # rounds of the short and the long script
keys_of() {
  awk -v n="$1" -v p="$pages" 'BEGIN { for (i = 0; i < n; i++) { for (k = 0; k < p; k++) printf "\\e[6~"; for (k = 0; k < p; k++) printf "\\e[5~" } }'
}
short_keys=$(keys_of $few)
long_keys=$(keys_of $many)
per_key_keys=$(( (many - few) * pages * 2 ))
quit_tavire="$(printf '\013\021')y"  # ^K ^Q, then Y: quit without saving
quit_nano="$(printf '\030')n"        # ^X, then N

one_run() {  # EDITOR short|long
  ed=$1; which=$2
  eval "script=\$${which}_keys"
  cp text.txt edited.txt
  case $ed in
    tavire) "$bin/pty_run" --after 'Line:' --keys "$script$quit_tavire" -- "$bin/tavire" edited.txt 2> run.log ;;
    nano) "$bin/pty_run" --after '^G' --keys "$script$quit_nano" -- nano --ignorercfiles --restricted edited.txt 2> run.log ;;
  esac
  cmp -s edited.txt text.txt || { echo "$ed changed the file it was told to quit without saving" >&2; exit 1; }
  sed -n 's/.*exit_ms=\([0-9.]*\).*/\1/p' run.log >> "t_${ed}_$which"
  sed -n 's/.*rss_kb=\([0-9]*\).*/\1/p' run.log >> "rss_${ed}_$which"
}
one_run tavire short; one_run nano short  # warm-up
for f in t_tavire_short t_tavire_long t_nano_short t_nano_long rss_tavire_long rss_nano_long; do : > $f; done
i=0
while [ $i -lt "$bench_runs" ]; do
  if [ $((i % 2)) -eq 0 ]; then one_run tavire short; one_run nano short; one_run tavire long; one_run nano long
  else one_run nano short; one_run tavire short; one_run nano long; one_run tavire long; fi
  i=$((i + 1))
done
# microseconds a key, per round (short and long of the same round), then the median
for ed in tavire nano; do
  paste "t_${ed}_short" "t_${ed}_long" | awk -v k=$per_key_keys '{ printf "%.2f\n", ($2 - $1) * 1000 / k }' > "k_$ed"
done
paste k_tavire k_nano | awk '$2 > 0 { printf "%.4f\n", $1 / $2 }' > k_tavire.ratios
paste rss_tavire_long rss_nano_long | awk '$2 > 0 { printf "%.4f\n", $1 / $2 }' > rss_tavire_long.ratios
echo "paging a $(wc -c < text.txt)-byte LF text, $pages pages: $per_key_keys keys between the two scripts"
echo "  tavire $(median k_tavire) us a key ($(spread k_tavire)), peak $(median rss_tavire_long) KB"
echo "  nano   $(median k_nano) us a key ($(spread k_nano)), peak $(median rss_nano_long) KB"
report_pair RESULT tavire_page_key_60kb k_tavire k_nano us "nano, the same PgDn/PgUp keys in the same text, both on a pty"
report_pair RESULT tavire_peak_memory_60kb_after_paging rss_tavire_long rss_nano_long KB "nano after the same keys"
