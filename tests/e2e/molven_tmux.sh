#!/bin/sh
# The help viewer in a real terminal: index, topics, references, history, pages, mouse,
# NOESC, messages for broken files, and the terminal given back at the end.
set -u
bin="${SUITE_BIN_DIR:?}"
sock="molven_e2e_$$"
. "$(dirname "$0")/lib/tmux.sh"
fail=0

# see SESSION TEXT, unseen SESSION TEXT: up to 5 s for TEXT to appear in (leave) the session;
# a miss is told and the test goes on, failed.
see() {
  target=$1
  wait_for "$2" && return 0
  echo "FAIL: '$2' did not appear in $1"; screen; fail=1
  return 1
}
unseen() {
  target=$1
  wait_gone "$2" && return 0
  echo "FAIL: '$2' stayed in $1"; screen; fail=1
  return 1
}
start() {  # start NAME COMMAND...: run in the work directory, which holds no help file
  name="$1"; shift
  T new-session -d -s "$name" -x 80 -y 25 -c "$work" "$* ; echo \"EXIT=\$?\"; sleep 30"
}

[ -f "$bin/MOLVEN.HLP" ] || { echo "FAIL: $bin/MOLVEN.HLP was not built"; exit 1; }

# 1. The designer's call from a directory without the help file: found beside the program.
start idx "$bin/molven" TRUE 1 MOLVEN SILENT
see idx "═ Topics ═"
see idx "│ Boxes"
T send-keys -t idx Down Enter
see idx " Contents "
see idx "Esc to exit"
see idx "F1 index"
# Tab to the second reference ("The main menu") and follow it.
T send-keys -t idx Tab Enter
see idx " The main menu "
see idx "Alt F1 prev"
T send-keys -t idx M-F1
see idx " Contents "
unseen idx "Alt F1 prev"
# Mouse: a click on "Limits" selects it, a second click follows it; the corner goes back.
row=$(screen idx | grep -n "Limits" | head -1 | cut -d: -f1)
col=$(screen idx | grep "Limits" | head -1 | awk '{ print index($0, "Limits") }')
if [ -n "$row" ] && [ -n "$col" ]; then
  T send-keys -t idx -l "$(printf '\033[<0;%d;%dM\033[<0;%d;%dm' "$col" "$row" "$col" "$row")"
  sleep 0.3
  T send-keys -t idx -l "$(printf '\033[<0;%d;%dM\033[<0;%d;%dm' "$col" "$row" "$col" "$row")"
  see idx " Limits "
  T send-keys -t idx -l "$(printf '\033[<0;5;5M\033[<0;5;5m')"
  see idx " Contents "
else
  echo "FAIL: no Limits reference on the contents page"; fail=1
fi
# Esc opens the index, a second Esc ends the viewer and gives the terminal back.
T send-keys -t idx Escape
see idx "═ Topics ═"
T send-keys -t idx Escape
see idx "EXIT=0"
unseen idx "═ Topics ═"

# 2. A topic with two pages: page marks and paging keys.
start pages "$bin/molven" FALSE 7 MOLVEN
see pages " Editing a screen "
see pages "PgDn↓"
T send-keys -t pages PgDn
see pages "PgUp↑"
see pages "Editing with the mouse"
T send-keys -t pages Home
see pages "PgDn↓"
T send-keys -t pages Escape Escape
see pages "EXIT=0"

# 3. NOESC: Esc ends at once.
start noesc "$bin/molven" NOESC 17 MOLVEN
see noesc " Using this help "
T send-keys -t noesc Escape
see noesc "EXIT=0"

# 4. Messages for broken or missing files, on standard output, and exit code 1.
printf 'XXXX\001\000\001\000\000\000\000\074abcdefghijklmno\000' > "$work/BAD.HLP"
printf 'TPH2' > "$work/SHORT.HLP"
start bad "$bin/molven" FALSE 1 BAD
see bad "BAD.HLP is not a valid help file"
see bad "EXIT=1"
start short "$bin/molven" FALSE 1 SHORT.HLP
see short "Unexpected end of file reading SHORT.HLP"
start missing "$bin/molven" FALSE 1 NOWHERE SILENT
see missing "Help file does not exist"
# Topic 1 of GONE.HLP refers to topic 2, which the file does not hold: following it ends the
# viewer, and its message must survive leaving the full-screen display.
printf '\124\120\110\062\002\000\017\000\001\000\006\074\040\041\042\043\044\045\046\047\050\051\052\053\054\055\056\000\003\117\156\145\000\000\003\124\167\157\000\000\070\000\000\000\025\000\377\377\377\377\000\000\001\000\000\000\177\364\157\017\362\004\057\360\000\137\360\164\217\366\145\057\367\145\137\360\000' > "$work/GONE.HLP"
start gone "$bin/molven" FALSE 1 GONE
see gone "Go there"
T send-keys -t gone Enter
see gone "Unable to display help for topic 2"
see gone "EXIT=1"
# Topic numbers go up to 65535, as the help compiler's do.
start usage "$bin/molven" FALSE 65536 MOLVEN
see usage "showindex = true/false/noesc"
see usage "EXIT=2"

exit $fail
