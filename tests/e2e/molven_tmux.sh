#!/bin/sh
# The help viewer in a real terminal: index, topics, references, history, pages, mouse,
# NOESC, messages for broken files, and the terminal given back at the end.
set -u
bin="${SUITE_BIN_DIR:?}"
sock="molven_e2e_$$"
work="$(mktemp -d /tmp/molven_e2e_XXXXXX)"
fail=0
T() { tmux -L "$sock" "$@"; }
cleanup() { T kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

screen() { T capture-pane -p -t "$1"; }
# wait_for SESSION TEXT: up to 5 s for TEXT to appear.
wait_for() {
  i=0
  while [ $i -lt 50 ]; do
    if screen "$1" | grep -qF -- "$2"; then return 0; fi
    sleep 0.1
    i=$((i + 1))
  done
  echo "FAIL: '$2' did not appear in $1"; screen "$1"; fail=1
  return 1
}
wait_gone() {
  i=0
  while [ $i -lt 50 ]; do
    if ! screen "$1" | grep -qF -- "$2"; then return 0; fi
    sleep 0.1
    i=$((i + 1))
  done
  echo "FAIL: '$2' stayed in $1"; screen "$1"; fail=1
  return 1
}
start() {  # start NAME COMMAND...: run in the work directory, which holds no help file
  name="$1"; shift
  T new-session -d -s "$name" -x 80 -y 25 -c "$work" "$* ; echo \"EXIT=\$?\"; sleep 30"
}

[ -f "$bin/MOLVEN.HLP" ] || { echo "FAIL: $bin/MOLVEN.HLP was not built"; exit 1; }

# 1. The designer's call from a directory without the help file: found beside the program.
start idx "$bin/molven" TRUE 1 MOLVEN SILENT
wait_for idx "═ Topics ═"
wait_for idx "│ Boxes"
T send-keys -t idx Down Enter
wait_for idx " Contents "
wait_for idx "Esc to exit"
wait_for idx "F1 index"
# Tab to the second reference ("The main menu") and follow it.
T send-keys -t idx Tab Enter
wait_for idx " The main menu "
wait_for idx "Alt F1 prev"
T send-keys -t idx M-F1
wait_for idx " Contents "
wait_gone idx "Alt F1 prev"
# Mouse: a click on "Limits" selects it, a second click follows it; the corner goes back.
row=$(screen idx | grep -n "Limits" | head -1 | cut -d: -f1)
col=$(screen idx | grep "Limits" | head -1 | awk '{ print index($0, "Limits") }')
if [ -n "$row" ] && [ -n "$col" ]; then
  T send-keys -t idx -l "$(printf '\033[<0;%d;%dM\033[<0;%d;%dm' "$col" "$row" "$col" "$row")"
  sleep 0.3
  T send-keys -t idx -l "$(printf '\033[<0;%d;%dM\033[<0;%d;%dm' "$col" "$row" "$col" "$row")"
  wait_for idx " Limits "
  T send-keys -t idx -l "$(printf '\033[<0;5;5M\033[<0;5;5m')"
  wait_for idx " Contents "
else
  echo "FAIL: no Limits reference on the contents page"; fail=1
fi
# Esc opens the index, a second Esc ends the viewer and gives the terminal back.
T send-keys -t idx Escape
wait_for idx "═ Topics ═"
T send-keys -t idx Escape
wait_for idx "EXIT=0"
wait_gone idx "═ Topics ═"

# 2. A topic with two pages: page marks and paging keys.
start pages "$bin/molven" FALSE 7 MOLVEN
wait_for pages " Editing a screen "
wait_for pages "PgDn↓"
T send-keys -t pages PgDn
wait_for pages "PgUp↑"
wait_for pages "Editing with the mouse"
T send-keys -t pages Home
wait_for pages "PgDn↓"
T send-keys -t pages Escape Escape
wait_for pages "EXIT=0"

# 3. NOESC: Esc ends at once.
start noesc "$bin/molven" NOESC 17 MOLVEN
wait_for noesc " Using this help "
T send-keys -t noesc Escape
wait_for noesc "EXIT=0"

# 4. Messages for broken or missing files, on standard output.
printf 'XXXX\001\000\001\000\000\000\000\074abcdefghijklmno\000' > "$work/BAD.HLP"
printf 'TPH2' > "$work/SHORT.HLP"
start bad "$bin/molven" FALSE 1 BAD
wait_for bad "BAD.HLP is not a valid help file"
wait_for bad "EXIT=0"
start short "$bin/molven" FALSE 1 SHORT.HLP
wait_for short "Unexpected end of file reading SHORT.HLP"
start missing "$bin/molven" FALSE 1 NOWHERE SILENT
wait_for missing "Help file does not exist"
# Topic 1 of GONE.HLP refers to topic 2, which the file does not hold: following it ends the
# viewer, and its message must survive leaving the full-screen display.
printf '\124\120\110\062\002\000\017\000\001\000\006\074\040\041\042\043\044\045\046\047\050\051\052\053\054\055\056\000\003\117\156\145\000\000\003\124\167\157\000\000\070\000\000\000\025\000\377\377\377\377\000\000\001\000\000\000\177\364\157\017\362\004\057\360\000\137\360\164\217\366\145\057\367\145\137\360\000' > "$work/GONE.HLP"
start gone "$bin/molven" FALSE 1 GONE
wait_for gone "Go there"
T send-keys -t gone Enter
wait_for gone "Unable to display help for topic 2"
wait_for gone "EXIT=0"
start usage "$bin/molven" FALSE 10001 MOLVEN
wait_for usage "showindex = true/false/noesc"

exit $fail
