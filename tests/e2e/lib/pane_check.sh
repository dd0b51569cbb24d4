# Sourced after tmux.sh by the tests that compare tmux's pane with what the program meant to
# show. The program runs with KOVAR_SCREEN_DUMP=FILE (a test-only switch of the terminal backend,
# platform/terminal/screen_dump.h): at every present it writes the cells it asked the terminal to
# show. Set `dump` to that FILE, and `pane_colours=8` for a TERM the writer drives with 8
# colours (bright foregrounds in bold, bright backgrounds by blink, as on the Linux console).
#   pane_matches [TENTHS]  true once the pane shows exactly those cells: every glyph, the colours
#                          (the background of every cell, the foreground of every non-blank) and
#                          the cursor; else prints how they differ and returns 1.

# Cells of `capture-pane -e` as colour tokens, one line a row: "bg" for a blank, "bg/fg"
# otherwise (d is the terminal's default; k after bg for blink, b after fg for bold). tmux leaves a row's trailing blanks out of the
# capture, so they are left out here and in the dump's tokens alike.
_pane_tokens() {
  # The colours set run on from one row to the next, as tmux writes them.
  LC_ALL=C awk 'BEGIN { for (i = 128; i < 192; i++) cont = cont sprintf("%c", i); fg = "d"; bg = "d" }
  {
    line = $0; n = 0
    while (length(line) > 0) {
      c = substr(line, 1, 1)
      if (c == "\033") {
        if (match(line, /^\033\[[0-9;]*m/)) {
          k = split(substr(line, 3, RLENGTH - 3), a, ";")
          if (k == 0) { fg = "d"; bg = "d"; bold = ""; blink = "" }
          for (i = 1; i <= k; i++) {
            v = a[i] + 0
            if (v == 0) { fg = "d"; bg = "d"; bold = ""; blink = "" }
            else if (v == 1) bold = "b"
            else if (v == 22) bold = ""
            else if (v == 5) blink = "k"
            else if (v == 25) blink = ""
            else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) fg = v
            else if (v == 39) fg = "d"
            else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) bg = v
            else if (v == 49) bg = "d"
            else if (v == 38 || v == 48) i += 2  # 256 colours: never sent by the writer
          }
          line = substr(line, RLENGTH + 1)
        } else line = substr(line, 2)
        continue
      }
      line = substr(line, 2)
      if (index(cont, c) > 0) continue  # the rest of a UTF-8 character
      n++
      blank[n] = c == " "
      tok[n] = blank[n] ? bg blink : bg blink "/" fg bold
    }
    while (n > 0 && blank[n]) n--
    out = ""
    for (i = 1; i <= n; i++) out = out tok[i] " "
    print out
  }'
}

# The same tokens from the dump: its text rows, then its colour rows (BIOS attributes in hex,
# shown in the 16 ANSI colours as the writer maps them).
_dump_tokens() {
  LC_ALL=C awk -v colours="${pane_colours:-16}" 'BEGIN {
    for (i = 128; i < 192; i++) cont = cont sprintf("%c", i)
    split("0 4 2 6 1 5 3 7", ansi, " ")
    hex = "0123456789abcdef"
  }
  { all[NR] = $0 }
  END {
    rows = int((NR - 1) / 2)
    for (r = 1; r <= rows; r++) {
      text = all[r]; attrs = all[rows + r]; n = 0
      while (length(text) > 0) {
        c = substr(text, 1, 1); text = substr(text, 2)
        if (index(cont, c) > 0) continue
        n++
        a = substr(attrs, 2 * n - 1, 2)
        if (a == "..") { fgc = "d"; bgc = "d" }
        else {
          b = index(hex, substr(a, 1, 1)) - 1; f = index(hex, substr(a, 2, 1)) - 1
          if (colours == 8) {
            fgc = (30 + ansi[f % 8 + 1]) (f < 8 ? "" : "b")
            bgc = (40 + ansi[b % 8 + 1]) (b < 8 ? "" : "k")
          } else {
            fgc = (f < 8 ? 30 : 90) + ansi[f % 8 + 1]
            bgc = (b < 8 ? 40 : 100) + ansi[b % 8 + 1]
          }
        }
        blank[n] = c == " "
        tok[n] = blank[n] ? bgc : bgc "/" fgc
      }
      while (n > 0 && blank[n]) n--
      out = ""
      for (i = 1; i <= n; i++) out = out tok[i] " "
      print out
    }
  }' "$1"
}

# The text rows of the dump as `capture-pane -p` gives them (trailing blanks left out).
_dump_text() {
  rows=$(($(wc -l < "$1") / 2))
  head -n "$rows" "$1" | sed 's/ *$//'
}
# The cursor as tmux reports it: "1 ROW COLUMN" (0-based) when shown, "0" when hidden.
_dump_cursor() {
  tail -n 1 "$1" | awk '$2 == "hidden" { print 0; next } { print 1, $2 - 1, $3 - 1 }'
}
_pane_cursor() {
  T display -p -t "$target" '#{cursor_flag} #{cursor_y} #{cursor_x}' | awk '$1 == 0 { print 0; next } { print }'
}

_pane_compare() {
  [ -s "$dump" ] || return 1
  cp "$dump" "$dump.now" 2>/dev/null || return 1
  T capture-pane -p -t "$target" > "$dump.pane.text"
  _dump_text "$dump.now" > "$dump.program.text"
  cmp -s "$dump.pane.text" "$dump.program.text" || return 1
  T capture-pane -p -e -t "$target" | _pane_tokens > "$dump.pane.colours"
  _dump_tokens "$dump.now" > "$dump.program.colours"
  cmp -s "$dump.pane.colours" "$dump.program.colours" || return 1
  [ "$(_pane_cursor)" = "$(_dump_cursor "$dump.now")" ]
}

pane_matches() {
  _left=${1:-30}
  while [ "$_left" -gt 0 ]; do
    _pane_compare && return 0
    sleep 0.1
    _left=$((_left - 1))
  done
  _pane_compare && return 0
  if ! cmp -s "$dump.pane.text" "$dump.program.text"; then
    echo "--- the pane's text (<) against the program's cells (>) ---"
    diff "$dump.pane.text" "$dump.program.text" | head -16
  elif ! cmp -s "$dump.pane.colours" "$dump.program.colours"; then
    echo "--- colours differ on these rows (pane <, program >) ---"
    diff "$dump.pane.colours" "$dump.program.colours" | head -8
  else
    echo "--- cursor: pane $(_pane_cursor), program $(_dump_cursor "$dump.now") ---"
  fi
  return 1
}

# run_terms_side_by_side: run_term TERM for every TERM of $terms with a terminfo entry, each in a
# subshell on a tmux server of its own (run_term sets sock), all at once; then their logs in
# order, their misses added to $misses.
run_terms_side_by_side() {
  for term in $terms; do
    if ! infocmp "$term" > /dev/null 2>&1; then
      echo "skip $term: no terminfo entry"
      continue
    fi
    (
      misses=0
      run_term "$term"
      echo "$misses" > "$work/$term.misses"
    ) > "$work/$term.log" 2>&1 &
  done
  wait
  for term in $terms; do
    [ -f "$work/$term.log" ] || continue
    cat "$work/$term.log"
    if [ -f "$work/$term.misses" ]; then misses=$((misses + $(cat "$work/$term.misses")))
    else echo "FAIL [$term]: the run did not finish"; misses=$((misses + 1)); fi
  done
}
