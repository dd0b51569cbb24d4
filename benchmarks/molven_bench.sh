#!/bin/sh
# Time from starting molven to its first drawn topic, for a help file of about 8 MB with
# 16,000 topics, beside `less` opening the source text of the same help and showing its first
# page (where the first topic's text stands too). Both start the same way, each on an 80x25
# pseudo-terminal of its own (pty_run, no terminal server in between), in alternation, and the
# clock stops when the marker line has been written to the terminal.
# Also, against the first topic: a topic near the end of the file and the index shown first.
# Usage: benchmarks/molven_bench.sh [build-dir]
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/benchmarks/lib/timing.sh"
build="$(cd "${1:-$root/build}" && pwd)"
bin="$build/bin"
[ -x "$bin/molven" ] && [ -x "$bin/helpc" ] && [ -x "$bin/pty_run" ] || { echo "build molven, helpc and pty_run first ($bin)"; exit 1; }
work="$(mktemp -d /tmp/molven_bench_XXXXXX)"
trap 'rm -rf "$work"' EXIT

# BENCH_HELP_TOPICS topics (16,000: about 8 MB once packed) of varied words, each with a few
# references.
topics=${BENCH_HELP_TOPICS:-16000}
awk -v topics="$topics" 'BEGIN {
  srand(7);
  split("help screen field layout menu title box record index file key table data value " \
        "column row prompt width alias option window colour report print design editor", w, " ");
  print ".width 72";
  for (t = 1; t <= topics; t++) {
    printf ".topic %d Topic number %d\n", t, t;
    printf "Marker of topic %d\n", t;
    for (l = 0; l < 8; l++) {
      line = "";
      for (k = 0; k < 10; k++) {
        n = int(rand() * 28) + 1;
        word = w[n];
        if (rand() < 0.3) word = word sprintf("%c%d", 65 + int(rand() * 26), int(rand() * 1000));
        line = line word " ";
      }
      if (l % 4 == 2) line = line sprintf("{@%d:see %d}", (t * 7 + l) % topics + 1, (t * 7 + l) % topics + 1);
      print line;
    }
  }
  printf ".index";
  for (t = 1; t <= topics; t++) printf " %d", t;
  print "";
}' > "$work/bench.txt"
"$bin/helpc" "$work/bench.txt" "$work/BENCH.HLP" 2>/dev/null
size=$(wc -c < "$work/BENCH.HLP")
mb=$(( (size + 524288) / 1048576 ))

command -v less >/dev/null 2>&1 || { echo "less is missing: apt-get install less" >&2; exit 1; }

# one_run TIMES MARKER CMD...: ms from starting CMD on a pseudo-terminal of its own (pty_run)
# to MARKER on its output, appended to TIMES.
one_run() {
  times=$1; marker=$2; shift 2
  TERM=xterm "$bin/pty_run" --until "$marker" -- "$@" 2> "$work/run.log" ||
    { echo "no '$marker' from $*" >&2; cat "$work/run.log" >&2; exit 1; }
  sed -n 's/.*until_ms=\([0-9.]*\).*/\1/p' "$work/run.log" >> "$times"
}
# pair TIMES-A TIMES-B MARKER-A MARKER-B CMD-A ::: CMD-B: one warm-up of each, then
# BENCH_RUNS rounds in alternation (the order swapped every round); the per-round ratio A / B
# goes to TIMES-A.ratios.
pair() {
  ta=$1; tb=$2; ma=$3; mk=$4; shift 4
  a=""; while [ "$1" != ":::" ]; do a="$a $1"; shift; done; shift
  b="$*"
  one_run "$work/warmup" "$ma" $a; one_run "$work/warmup" "$mk" $b
  i=0
  while [ $i -lt "$bench_runs" ]; do
    if [ $((i % 2)) -eq 0 ]; then one_run "$ta" "$ma" $a; one_run "$tb" "$mk" $b
    else one_run "$tb" "$mk" $b; one_run "$ta" "$ma" $a; fi
    i=$((i + 1))
  done
  paste "$ta" "$tb" | tail -n "$bench_runs" | awk '$2 > 0 { printf "%.4f\n", $1 / $2 }' >> "$ta.ratios"
}

first='Marker of topic 1'
# The farthest topic a number can ask for (1 to 10000).
far=$((topics - 1)); [ "$far" -le 9999 ] || far=9999
cd "$work"
echo "help file: $size bytes, $topics topics; source text $(wc -c < bench.txt) bytes"
pair t_first t_less "$first" "$first" "$bin/molven" FALSE 1 BENCH ::: less bench.txt
pair t_end t_first2 "Marker of topic $far" "$first" "$bin/molven" FALSE $far BENCH ::: "$bin/molven" FALSE 1 BENCH
pair t_index t_first3 'Topic number 1' "$first" "$bin/molven" TRUE 1 BENCH ::: "$bin/molven" FALSE 1 BENCH
for t in less first end index; do echo "  $t: $(median t_$t) ms ($(spread t_$t))"; done
report_pair RESULT molven_first_topic_${mb}mb_help t_first t_less ms "less showing the first page of the same text, each on a pty of its own"
report_pair INTERNAL molven_topic_${far}_of_$topics t_end t_first2 ms "molven showing the first topic"
report_pair INTERNAL molven_index_of_${topics}_entries t_index t_first3 ms "molven showing the first topic"
