#!/bin/sh
# Time from starting molven to its first drawn topic, for a help file of about 1 MB with
# 2,000 topics, in a real terminal (tmux). Usage: benchmarks/molven_bench.sh [build-dir]
# Prints the file size and the median of several runs for a topic near the end of the file,
# for the first topic, and for the index shown first.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
bin="$build/bin"
[ -x "$bin/molven" ] && [ -x "$bin/helpc" ] || { echo "build molven and helpc first ($bin)"; exit 1; }
work="$(mktemp -d /tmp/molven_bench_XXXXXX)"
sock="molven_bench_$$"
trap 'tmux -L "$sock" kill-server 2>/dev/null; rm -rf "$work"' EXIT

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

now_ms() { date +%s%N | cut -c1-13; }
# one_run ARGS MARKER: ms from starting the session to MARKER on the screen.
one_run() {
  marker="$1"; shift
  tmux -L "$sock" kill-server 2>/dev/null || true
  t0=$(now_ms)
  tmux -L "$sock" new-session -d -x 80 -y 25 -c "$work" "$bin/molven $*; sleep 30"
  while ! tmux -L "$sock" capture-pane -p 2>/dev/null | grep -qF "$marker"; do
    [ $(( $(now_ms) - t0 )) -lt 10000 ] || { echo "no '$marker' after 10 s" >&2; exit 1; }
  done
  t1=$(now_ms)
  echo $((t1 - t0))
}
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
runs() {
  label="$1"; shift
  i=0; : > "$work/times"
  while [ $i -lt 7 ]; do one_run "$@" >> "$work/times"; i=$((i + 1)); done
  printf '%-34s median %4d ms   (runs: %s)\n' "$label" "$(median < "$work/times")" "$(tr '\n' ' ' < "$work/times")"
}

# The same terminal start with a program that draws at once, to show what tmux itself costs.
printf '#!/bin/sh\nprintf "ready\\n"; sleep 30\n' > "$work/ready.sh"
chmod +x "$work/ready.sh"
runs_base() {
  i=0; : > "$work/times"
  while [ $i -lt 7 ]; do
    tmux -L "$sock" kill-server 2>/dev/null || true
    t0=$(now_ms)
    tmux -L "$sock" new-session -d -x 80 -y 25 "$work/ready.sh"
    while ! tmux -L "$sock" capture-pane -p 2>/dev/null | grep -qF ready; do :; done
    t1=$(now_ms); echo $((t1 - t0)) >> "$work/times"; i=$((i + 1))
  done
  printf '%-34s median %4d ms\n' "tmux start alone (baseline)" "$(median < "$work/times")"
}

echo "help file: $size bytes, 2000 topics"
runs_base
runs "FALSE 1999 (topic near the end)" "Marker of topic 1999" FALSE 1999 BENCH
runs "FALSE 1 (first topic)" "Marker of topic 1 " FALSE 1 BENCH
runs "TRUE 1 (index of 2000 entries)" "Topic number 1 " TRUE 1 BENCH
