#!/bin/sh
# tavire reformatting a 65,000-byte text beside `fmt -w 78` on the same text, both real
# processes started the same way: each on its own 80x25 pseudo-terminal through pty_run, which
# times them. tavire opens the file, gets Alt-R (reformat all, margin 78) and F1 (save and exit)
# once it has drawn its screen; fmt writes the reformatted text to a file. Two rows: from the
# start until the reformatted text is written whole (renamed into place, or closed), and until
# the process has ended (tavire shows "Saving file..." for 500 ms after saving and
# drains the terminal on its way out).
# Usage: benchmarks/tavire_bench.sh [build-dir]
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
bench_name=tavire_bench
. "$root/benchmarks/lib/tavire_setup.sh"


# tavire gets the text with CR LF (its native form, 65,000 bytes), fmt the same lines with LF.
make_text 65000 "$work/text.orig"
tr -d '\r' < "$work/text.orig" > "$work/text_lf.txt"
size=$(wc -c < "$work/text.orig")
cd "$work"

# one_run SIDE: one timed run; appends its two figures to t_SIDE_file and t_SIDE_exit.
one_run() {
  side=$1
  case $side in
    tavire)
      cp text.orig text.txt; rm -f text.BAK
      "$bin/pty_run" --after Save --keys '\er\eOP' --watch text.txt -- "$bin/tavire" text.txt 2> run.log ;;
    fmt)
      rm -f out_fmt.txt
      "$bin/pty_run" --stdout out_fmt.txt --watch out_fmt.txt -- fmt -w 78 text_lf.txt 2> run.log ;;
  esac
  sed -n 's/.*exit_ms=\([0-9.]*\).*/\1/p' run.log >> "t_${side}_exit"
  sed -n 's/.*file_ms=\([0-9.]*\).*/\1/p' run.log >> "t_${side}_file"
}
one_run tavire; one_run fmt                 # warm-up
: > t_tavire_exit; : > t_tavire_file; : > t_fmt_exit; : > t_fmt_file
i=0
while [ $i -lt "$bench_runs" ]; do one_run tavire; one_run fmt; i=$((i + 1)); done

# Both must have done the work: every line within the margin, the words all there.
long=$(tr -d '\r\032' < text.txt | awk 'length > 78' | wc -l)
words_in=$(tr -s ' \r\n' '\n\n\n' < text.orig | grep -c . || true)
words_tv=$(tr -d '\032' < text.txt | tr -s ' \r\n' '\n\n\n' | grep -c . || true)
words_fm=$(tr -s ' \n' '\n\n' < out_fmt.txt | grep -c . || true)
if [ "$long" -ne 0 ] || [ "$words_tv" -ne "$words_in" ] || [ "$words_fm" -ne "$words_in" ] ||
   grep -q 'file_ms=-1' run.log; then
  echo "the reformat did not happen as it should: $long long lines, words $words_in/$words_tv/$words_fm" >&2
  exit 1
fi

echo "reformat all: text $size bytes, $(wc -l < text.orig) lines; $bench_runs runs each"
echo "  until written:   tavire $(median t_tavire_file) ms ($(spread t_tavire_file)), fmt $(median t_fmt_file) ms ($(spread t_fmt_file))"
echo "  whole process:   tavire $(median t_tavire_exit) ms ($(spread t_tavire_exit)), fmt $(median t_fmt_exit) ms ($(spread t_fmt_exit))"
echo "  output lines: tavire $(wc -l < text.txt), fmt $(wc -l < out_fmt.txt)"
report RESULT tavire_reformat_65000_bytes_until_saved t_tavire_file t_fmt_file ms "fmt -w 78, same text, both on a pty"
report RESULT tavire_reformat_65000_bytes_whole_process t_tavire_exit t_fmt_exit ms "fmt -w 78, same text, both on a pty"
