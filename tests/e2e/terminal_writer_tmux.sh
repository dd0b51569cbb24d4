#!/bin/sh
# The terminal writer's shortcuts (erase to end of line, scrolled rows, erased runs, colours kept
# for blanks) as tmux renders them, with each supported TERM: after editing and paging, the pane
# must hold exactly the cells the editor meant to show (its screen dump, KOVAR_SCREEN_DUMP:
# glyphs, colours, cursor), and so it must again after a full repaint of the same screen.
set -u
bin="${SUITE_BIN_DIR:?}"
base="writer-e2e-$$"
sock="$base"
target=s
key_pause=0.08
. "$(dirname "$0")/lib/tmux.sh"
. "$(dirname "$0")/lib/pane_check.sh"
terms="xterm xterm-256color tmux-256color screen linux"
cleanup() {
  for t in $terms; do tmux -L "$base-$t" kill-server 2>/dev/null; done
  rm -rf "$work"
}

repeat() { # N KEY
  k=0
  while [ $k -lt "$1" ]; do T send-keys -t s "$2"; k=$((k + 1)); done
  sleep 0.3
}
# The background of every byte of a `capture-pane -e` (a blank shows only its background, so
# the writer may leave another foreground set on it).
backgrounds() {
  LC_ALL=C awk 'BEGIN { bg = "d"; k = "" }
  {
    line = $0; out = ""; cells = 0
    while (length(line) > 0) {
      if (substr(line, 1, 1) == "\033") {
        if (match(line, /^\033\[[0-9;]*m/)) {
          n = split(substr(line, 3, RLENGTH - 3), a, ";")
          if (n == 0) { bg = "d"; k = "" }
          for (i = 1; i <= n; i++) {
            v = a[i] + 0
            if (v == 0) { bg = "d"; k = "" }
            else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) bg = v
            else if (v == 49) bg = "d"
            else if (v == 5) k = "k"
            else if (v == 25) k = ""
          }
          line = substr(line, RLENGTH + 1)
        } else line = substr(line, 2)
        continue
      }
      cell[++cells] = bg k
      blank[cells] = substr(line, 1, 1) == " "
      line = substr(line, 2)
    }
    # tmux leaves erased cells at a line end out of the capture, whatever their background,
    # so a row of blanks at its end is left out on both sides (the writer unit tests check
    # those colours against a terminal model).
    while (cells > 0 && blank[cells]) cells--
    for (i = 1; i <= cells; i++) out = out cell[i] " "
    cells = 0
    print out
  }'
}
# The pane's text and backgrounds, once it has settled.
snap() {
  prev=""
  n=0
  while [ $n -lt 30 ]; do
    cur=$(screen; T capture-pane -e -p -t s | backgrounds)
    [ "$cur" = "$prev" ] && break
    prev=$cur
    sleep 0.1
    n=$((n + 1))
  done
  printf '%s\n' "$cur"
}
# The screen drawn whole: the terminal grows by a row and shrinks back, so the program lays out
# and repaints everything.
repainted() {
  T resize-window -t s -x 80 -y 26
  sleep 0.3
  T resize-window -t s -x 80 -y 25
  sleep 0.4
  snap
}
check() { # TERM PHASE
  label=$1
  pane_matches 30 || miss "$2: the pane is not what the editor drew"
  snap > "$dir/incremental"
  repainted > "$dir/whole"
  if ! cmp -s "$dir/incremental" "$dir/whole"; then
    miss "$2: the pane differs from a full repaint"
    diff "$dir/incremental" "$dir/whole" | head -10 | cat -v
  fi
  pane_matches 30 || miss "$2: after a full repaint, the pane is not what the editor drew"
}

# Lines of many lengths (some longer than the window), blank lines, tabs of blanks.
awk 'BEGIN { for (i = 1; i <= 300; i++) {
  n = (i * 37) % 110; s = sprintf("%d:", i);
  while (length(s) < n) s = s ((i % 3) ? " word" : "      gap");
  if (i % 7 == 0) s = "";
  printf "%s\r\n", s } }' > "$work/text.txt"

run_term() {
  term=$1
  label=$term
  sock="$base-$term"
  dir="$work/$term"
  dump="$dir/screen.dump"
  mkdir -p "$dir"
  # The Linux console's entry has 8 colours: bright ones in bold and blink.
  pane_colours=16
  [ "$term" = linux ] && pane_colours=8
  cp "$work/text.txt" "$dir/edit.txt"
  T -f /dev/null new -d -s keep -x 80 -y 25 "sleep 600"
  T -f /dev/null new -d -s s -x 80 -y 25 -c "$dir" "TERM=$term KOVAR_SCREEN_DUMP='$dump' '$bin/tavire' edit.txt; sleep 60"
  T set -s escape-time 10
  sleep 0.8
  repeat 3 PgDn
  check "$term" "pages down"
  repeat 30 Down
  check "$term" "line by line down"
  repeat 12 Up
  check "$term" "line by line up"
  press End
  press -l " typed at the end"
  press Enter
  press -l "a new line"
  press Enter Enter
  check "$term" "lines inserted"
  repeat 3 BSpace
  press Home
  press BSpace
  check "$term" "lines joined"
  repeat 2 PgUp
  press C-y
  press C-y
  check "$term" "lines deleted"
  press F4
  sleep 0.2
  press y
  T kill-server 2>/dev/null
}

run_terms_side_by_side

finish "terminal writer tmux: ok"
