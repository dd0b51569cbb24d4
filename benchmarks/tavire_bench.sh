#!/bin/sh
# tavire benchmarks. Usage: benchmarks/tavire_bench.sh [build-dir]
#  1. Reformat all of a 65,000-byte text (Alt-R, margin 78) beside `fmt -w 78` on the same text:
#     whole process, load to written result, median of several runs each.
#  2. Bytes written to the terminal for one scripted session (open a 60 KB file, page down
#     through it, type a line) beside nano under the same keys, measured with tmux pipe-pane.
# Prints the figures and their ratios.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
bin="$build/bin"
[ -x "$bin/tavire" ] && [ -x "$bin/tavire_reformat_bench" ] ||
  { echo "build tavire and tavire_reformat_bench first ($bin)"; exit 1; }
work="$(mktemp -d /tmp/tavire_bench_XXXXXX)"
sock="tavire_bench_$$"
trap 'tmux -L "$sock" kill-server 2>/dev/null; rm -rf "$work"' EXIT

# Ragged paragraphs of words, lines of 20 to 100 characters, blank lines between paragraphs,
# CR LF line ends, exactly the given size.
make_text() { # bytes file
  awk -v limit="$1" 'BEGIN {
    ORS = "\r\n";
    srand(11);
    split("the editor keeps one flat buffer of text and moves lines with block moves while " \
          "a cache of the last line found makes each step short screen field layout record " \
          "margin paragraph word wrap reformat column window status help message", w, " ");
    n = 0; total = 0;
    while (total < limit) {
      lines = int(rand() * 8) + 2;
      for (l = 0; l < lines && total < limit; l++) {
        len = int(rand() * 80) + 20; line = "";
        while (length(line) < len) line = line (line == "" ? "" : " ") w[int(rand() * 45) + 1];
        if (total + length(line) + 2 > limit) line = substr(line, 1, limit - total - 2);
        print line; total += length(line) + 2;
      }
      if (total + 2 < limit) { print ""; total += 2; }
    }
  }' > "$2"
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
now_ms() { date +%s%N | awk '{ printf "%.3f\n", $1 / 1000000 }'; }
# time_ms CMD...: wall time of one run in milliseconds.
time_ms() {
  t0=$(now_ms)
  "$@" > /dev/null 2>&1
  t1=$(now_ms)
  echo "$t0 $t1" | awk '{ printf "%.3f\n", $2 - $1 }'
}

# --- 1. reformat all ---------------------------------------------------------------------------
# tavire gets the text with CR LF (its native form, 65,000 bytes), fmt the same lines with LF.
make_text 65000 "$work/text.txt"
tr -d '\r' < "$work/text.txt" > "$work/text_lf.txt"
size=$(wc -c < "$work/text.txt")
runs=15
i=0; : > "$work/t_tavire"; : > "$work/t_fmt"
while [ $i -lt $runs ]; do
  time_ms "$bin/tavire_reformat_bench" "$work/text.txt" "$work/out_tavire.txt" >> "$work/t_tavire"
  time_ms sh -c "fmt -w 78 '$work/text_lf.txt' > '$work/out_fmt.txt'" >> "$work/t_fmt"
  i=$((i + 1))
done
inner=$("$bin/tavire_reformat_bench" "$work/text.txt" "$work/out_tavire.txt" 20)
tv=$(median < "$work/t_tavire")
fm=$(median < "$work/t_fmt")
echo "reformat all: text $size bytes, $(wc -l < "$work/text.txt") lines"
echo "  tavire (process, load+reformat+save): ${tv} ms   [$inner]"
echo "  fmt -w 78 (process):                  ${fm} ms"
echo "  ratio tavire/fmt: $(echo "$tv $fm" | awk '{ printf "%.2f", $1 / $2 }')"
echo "  output lines: tavire $(wc -l < "$work/out_tavire.txt"), fmt $(wc -l < "$work/out_fmt.txt")"

# --- 2. terminal bytes for one session ---------------------------------------------------------
make_text 60000 "$work/big.txt"
cp "$work/big.txt" "$work/big2.txt"
tmux -L "$sock" new -d -s keep -x 80 -y 25 "sleep 600"
tmux -L "$sock" set -g escape-time 0
# session NAME OUT CMD...: run CMD in a 80x25 pane, record what it writes, play the keys.
session() {
  name=$1; out=$2; shift 2
  tmux -L "$sock" new -d -s "$name" -x 80 -y 25 -c "$work" "$*; sleep 60"
  tmux -L "$sock" pipe-pane -o -t "$name" "cat > '$out'"
  sleep 1
  k=0
  while [ $k -lt 40 ]; do
    tmux -L "$sock" send-keys -t "$name" PgDn
    sleep 0.05
    k=$((k + 1))
  done
  for word in The quick brown fox jumps over the lazy dog; do
    tmux -L "$sock" send-keys -t "$name" -l "$word "
    sleep 0.05
  done
  tmux -L "$sock" send-keys -t "$name" Enter
  sleep 1
  tmux -L "$sock" pipe-pane -t "$name"
}
session tv "$work/bytes_tavire" "$bin/tavire" big.txt
tmux -L "$sock" send-keys -t tv Escape; sleep 0.3; tmux -L "$sock" send-keys -t tv y
if command -v nano > /dev/null 2>&1; then
  session nn "$work/bytes_nano" nano -I big2.txt
  tmux -L "$sock" send-keys -t nn C-x; sleep 0.3; tmux -L "$sock" send-keys -t nn n
  nb=$(wc -c < "$work/bytes_nano")
else
  nb=""
fi
tb=$(wc -c < "$work/bytes_tavire")
[ -n "${TAVIRE_BENCH_DEBUG:-}" ] && od -c "$work/bytes_tavire" | head -20
echo "terminal output for open 60 KB file + 40 x PgDn + one typed line:"
echo "  tavire: $tb bytes"
if [ -n "$nb" ]; then
  echo "  nano:   $nb bytes"
  echo "  ratio tavire/nano: $(echo "$tb $nb" | awk '{ printf "%.2f", $1 / $2 }')"
else
  echo "  nano not installed (apt-get install nano)"
fi
