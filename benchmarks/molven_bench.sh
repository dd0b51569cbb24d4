#!/bin/sh
# Time from starting molven to its first drawn topic, for a help file of about 1 MB with
# 2,000 topics, in a real terminal (tmux), beside `less` opening the source text of the same
# help and showing its first page (where the first topic's text stands too). Both start the
# same way, in a new tmux session, and the clock stops when the marker line is on the screen.
# Each run has a tmux server of its own, so no run waits on the last one's server going away.
# Also, against the first topic: a topic near the end of the file and the index shown first.
# Usage: benchmarks/molven_bench.sh [build-dir]
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/benchmarks/lib/timing.sh"
build="$(cd "${1:-$root/build}" && pwd)"
bin="$build/bin"
[ -x "$bin/molven" ] && [ -x "$bin/helpc" ] || { echo "build molven and helpc first ($bin)"; exit 1; }
work="$(mktemp -d /tmp/molven_bench_XXXXXX)"
sock=""
trap '[ -z "$sock" ] || tmux -L "$sock" kill-server 2>/dev/null; rm -rf "$work"' EXIT

# 2,000 topics of varied words, each with a few references, about 1 MB once packed.
awk 'BEGIN {
  srand(7);
  split("help screen field layout menu title box record index file key table data value " \
        "column row prompt width alias option window colour report print design editor", w, " ");
  print ".width 72";
  for (t = 1; t <= 2000; t++) {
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
      if (l % 4 == 2) line = line sprintf("{@%d:see %d}", (t * 7 + l) % 2000 + 1, (t * 7 + l) % 2000 + 1);
      print line;
    }
  }
  printf ".index";
  for (t = 1; t <= 2000; t++) printf " %d", t;
  print "";
}' > "$work/bench.txt"
"$bin/helpc" "$work/bench.txt" "$work/BENCH.HLP" 2>/dev/null
size=$(wc -c < "$work/BENCH.HLP")

command -v less >/dev/null 2>&1 || { echo "less is missing: apt-get install less" >&2; exit 1; }

now_ns() { date +%s%N; }
n=0
# one_run TIMES MARKER CMD: ms from starting a session running CMD to MARKER (a regular
# expression) on its screen, appended to TIMES.
one_run() {
  times=$1; marker=$2; cmd=$3
  n=$((n + 1))
  sock="molven_bench_$$_$n"
  t0=$(now_ns)
  tmux -L "$sock" new-session -d -x 80 -y 25 -c "$work" "$cmd; sleep 30"
  while ! tmux -L "$sock" capture-pane -p 2>/dev/null | grep -qE "$marker"; do
    [ $(( ($(now_ns) - t0) / 1000000 )) -lt 10000 ] || { echo "no '$marker' after 10 s" >&2; exit 1; }
  done
  t1=$(now_ns)
  tmux -L "$sock" kill-server 2>/dev/null || true
  sock=""
  echo "$t0 $t1" | awk '{ printf "%.1f\n", ($2 - $1) / 1e6 }' >> "$times"
}
# runs TIMES MARKER CMD: one warm-up run, then BENCH_RUNS timed ones.
runs() {
  one_run "$work/warmup" "$2" "$3"
  i=0
  while [ $i -lt "$bench_runs" ]; do one_run "$1" "$2" "$3"; i=$((i + 1)); done
}

first='Marker of topic 1([^0-9]|$)'
cd "$work"
echo "help file: $size bytes, 2000 topics; source text $(wc -c < bench.txt) bytes"
runs t_less "$first" "less bench.txt"
runs t_first "$first" "$bin/molven FALSE 1 BENCH"
runs t_end 'Marker of topic 1999([^0-9]|$)' "$bin/molven FALSE 1999 BENCH"
runs t_index 'Topic number 1([^0-9]|$)' "$bin/molven TRUE 1 BENCH"
for t in less first end index; do echo "  $t: $(median t_$t) ms ($(spread t_$t))"; done
report RESULT molven_first_topic_1mb_help t_first t_less ms "less showing the first page of the same text, both in tmux"
report INTERNAL molven_topic_1999_of_2000 t_end t_first ms "molven showing the first topic"
report INTERNAL molven_index_of_2000_entries t_index t_first ms "molven showing the first topic"
