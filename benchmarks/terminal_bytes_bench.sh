#!/bin/sh
# Bytes each editor sends to its terminal for the same keys: tavire beside nano, each under
# `script` in an 80 x 25 tmux pane (TERM tmux-256color), the screen settled after every key.
# Two sessions: a short edit of a small file, and 40 x PgDn through a 60 KB file.
# Usage: benchmarks/terminal_bytes_bench.sh [build-dir]
# Prints "RESULT name tavire-bytes nano-bytes ratio" per session (ratio below 1: tavire sends less).
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
bin="$build/bin"
[ -x "$bin/tavire" ] || { echo "build tavire first ($bin)"; exit 1; }
for tool in tmux script nano; do
  command -v "$tool" > /dev/null 2>&1 || { echo "$tool not installed (apt-get install $tool): no figures"; exit 0; }
done
work="$(mktemp -d /tmp/terminal_bytes_XXXXXX)"
sock="terminal_bytes_$$"
T="tmux -L $sock -f /dev/null"
trap '$T kill-server 2>/dev/null; [ -n "${TERMINAL_BYTES_KEEP:-}" ] || rm -rf "$work"' EXIT INT TERM

. "$root/benchmarks/lib/sample_text.sh"
make_text 60000 "$work/big.txt"
head -c 2000 "$work/big.txt" > "$work/small.txt"

$T new -d -s keep -x 80 -y 25 "sleep 600"
$T set -sg escape-time 0
if infocmp tmux-256color > /dev/null 2>&1; then $T set -g default-terminal tmux-256color; fi

size() { if [ -f "$1" ]; then wc -c < "$1"; else echo 0; fi; }
# Waits until the recording has not grown for 150 ms (at most 5 s).
settle() { # file
  last=-1; quiet=0; n=0
  while [ $quiet -lt 3 ] && [ $n -lt 100 ]; do
    sleep 0.05
    now=$(size "$1")
    if [ "$now" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0; last=$now; fi
    n=$((n + 1))
  done
}
press() { # session file keys...
  s=$1; f=$2; shift 2
  $T send-keys -t "$s" "$@"
  settle "$f"
}
typed() { # session file text: one key per character
  s=$1; f=$2; text=$3
  i=1
  while [ $i -le ${#text} ]; do
    ch=$(printf '%s' "$text" | cut -c "$i")
    $T send-keys -t "$s" -l "$ch"
    settle "$f"
    i=$((i + 1))
  done
}

short_edit_keys() { # session file
  for k in Down Down Down End; do press "$1" "$2" "$k"; done
  typed "$1" "$2" " The quick brown fox."
  press "$1" "$2" Enter
  typed "$1" "$2" "A new line"
  for k in Up Up Up Home Right Right Right Right DC DC DC DC Down Down PgDn PgUp; do press "$1" "$2" "$k"; done
}
paging_keys() { # session file
  k=0
  while [ $k -lt 40 ]; do press "$1" "$2" PgDn; k=$((k + 1)); done
}

# session NAME KEYS FILE CMD...: bytes the command wrote from its start to the last settled key.
session() {
  name=$1; keys=$2; file=$3; shift 3
  out="$work/$name.rec"
  cp "$work/$file" "$work/$name.txt"
  $T new -d -s "$name" -x 80 -y 25 -c "$work" \
    "LANG=C.UTF-8 script -q -f -c '$* $name.txt' '$out'; sleep 30"
  n=0
  while [ "$(size "$out")" -lt 200 ] && [ $n -lt 100 ]; do sleep 0.05; n=$((n + 1)); done
  settle "$out"
  $keys "$name" "$out"
  total=$(size "$out")
  header=$(head -n 1 "$out" | grep '^Script started' | wc -c)
  # Ending the session leaves `script` and the editor running: end `script` first, and the
  # editor goes with its terminal.
  pane=$($T display -p -t "$name" '#{pane_pid}')
  pkill -P "$pane" 2>/dev/null || true
  $T kill-session -t "$name"
  echo $((total - header))
}

for case in ${TERMINAL_BYTES_CASES:-short_edit:short_edit_keys:small.txt paging_60kb:paging_keys:big.txt}; do
  name=${case%%:*}; rest=${case#*:}; keys=${rest%%:*}; file=${rest#*:}
  ours=$(session "tv_$name" "$keys" "$file" "$bin/tavire")
  peer=$(session "nn_$name" "$keys" "$file" nano -I)
  echo "$name: tavire $ours bytes, nano $peer bytes"
  echo "RESULT terminal_bytes_$name $ours $peer $(echo "$ours $peer" | awk '{ printf "%.2f", $1 / $2 }')"
done
