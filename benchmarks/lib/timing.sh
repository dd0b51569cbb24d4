# Sourced by the benchmark scripts: one way to time two commands against each other, and one
# way to report it. Times are wall-clock milliseconds, BENCH_RUNS rounds (at least 5) after one
# warm-up run of each. Results are lines the ./bench table takes as they are:
#   RESULT   name ours peer ratio unit ours-spread peer-spread peer described in words
#   FLOOR    (the same fields: the program against the floor of its job)
#   INTERNAL (the same fields: the suite against itself, or a figure without a peer)
# where the figures are medians and a spread is "min-max"; a paired ratio reads
# "median~min-max", the median and spread of the per-round ratios.

bench_runs=${BENCH_RUNS:-7}
[ "$bench_runs" -ge 5 ] || bench_runs=5

# median FILE, spread FILE: of the numbers in FILE, to three figures or so.
figures='function f(x) { return x >= 100 ? sprintf("%.0f", x) : x >= 10 ? sprintf("%.1f", x) : sprintf("%.2f", x) }'
median() { sort -g "$1" | awk "$figures"' { a[NR] = $1 } END { print f(NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) }'; }
spread() { sort -g "$1" | awk "$figures"' NR == 1 { lo = $1 } { hi = $1 } END { print f(lo) "-" f(hi) }'; }

# report KIND NAME OURS-TIMES PEER-TIMES UNIT PEER WORDS...: one RESULT or INTERNAL line from
# two files of times (PEER-TIMES may be "-": no peer).
report() {
  kind=$1; name=$2; ours=$3; peer=$4; unit=$5; shift 5
  om=$(median "$ours"); os=$(spread "$ours")
  if [ "$peer" = "-" ]; then pm="-"; ps="-"; ratio="-"
  else
    pm=$(median "$peer"); ps=$(spread "$peer")
    ratio=$(awk -v o="$om" -v p="$pm" 'BEGIN { if (p + 0 == 0) print "-"; else printf "%.2f", o / p }')
  fi
  echo "$kind $name $om $pm $ratio $unit $os $ps $*"
}

# pair_runs TIMES-A TIMES-B PREP-A PREP-B DIR-A DIR-B CMD-A... ::: CMD-B...: BENCH_RUNS rounds
# of A and B in alternation (pair_time: no shell in between, the order swapped every round),
# after one warm-up of each. Appends the times to TIMES-A and TIMES-B and the per-round ratio
# A / B to TIMES-A.ratios. PREP-x runs untimed before each run of x, in DIR-x ("" for none).
pair_runs() {
  ta=$1; tb=$2; pa=$3; pb=$4; da=$5; db=$6; shift 6
  pt=${SUITE_BIN_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build/bin}/pair_time
  [ -x "$pt" ] || { echo "no pair_time at $pt (build first)" >&2; return 1; }
  "$pt" "$bench_runs" --prep-a "$pa" --prep-b "$pb" --dir-a "${da:-.}" --dir-b "${db:-.}" -- "$@" > "$ta.pairs" ||
    return 1
  awk '{ print $1 }' "$ta.pairs" >> "$ta"
  awk '{ print $2 }' "$ta.pairs" >> "$tb"
  awk '$2 > 0 { printf "%.4f\n", $1 / $2 }' "$ta.pairs" >> "$ta.ratios"
}

# report_pair KIND NAME TIMES-A TIMES-B UNIT PEER WORDS...: as report, with the ratio taken
# per round (pair_runs) rather than of the two medians.
report_pair() {
  kind=$1; name=$2; ours=$3; peer=$4; unit=$5; shift 5
  r=$(sort -g "$ours.ratios" | awk '{ a[NR] = $1 } END { printf "%.2f~%.2f-%.2f", NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2, a[1], a[NR] }')
  echo "$kind $name $(median "$ours") $(median "$peer") $r $unit $(spread "$ours") $(spread "$peer") $*"
}
