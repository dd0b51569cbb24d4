#!/bin/sh
# Drives keyprobe in tmux: keys through send-keys, mouse reports as raw bytes; checks the
# decoded key words, the glyphs and colours on the pane, and that the terminal is given back
# (normal screen, cursor shown, no mouse or keypad mode, cooked tty) after a normal exit,
# SIGTERM and SIGHUP. Runs under three TERM settings.
set -u
BIN="${SUITE_BIN_DIR:-$(dirname "$0")/../../build/bin}/keyprobe"
[ -x "$BIN" ] || { echo "keyprobe not built: $BIN"; exit 1; }
command -v tmux >/dev/null || { echo "tmux missing"; exit 1; }

WORK=$(mktemp -d)
RUNS=0
T="tmux -L kovar-term-$$-0"
FAILS=0
trap '$T kill-server 2>/dev/null; rm -rf "$WORK"' EXIT

fail() { echo "FAIL [$CASE]: $*"; FAILS=$((FAILS + 1)); }

# The pane runs this: keyprobe under its own pid (for kill), then the state it left behind.
cat > "$WORK/run.sh" <<'RUN'
#!/bin/sh
D="$1"; B="$2"; TERM="$3"; export TERM  # tmux sets its own TERM; the test picks one
sh -c 'echo $$ > "$1/pid"; exec "$2" --log "$1/log" --timeout 20' x "$D" "$B"
echo "rc=$?" > "$D/rc"
stty -a > "$D/stty" 2>&1
exec sleep 60
RUN

start() {  # start TERM [label [tmux-option-command...]] ; extra environment in $ENVS
  CASE="$1"
  D="$WORK/$(echo "$1" | tr -c 'a-z0-9\n' _)-${2:-run}"
  mkdir -p "$D"
  $T kill-server 2>/dev/null
  RUNS=$((RUNS + 1))
  T="tmux -L kovar-term-$$-$RUNS"  # a fresh server per run: no race with the last one's exit
  $T -f /dev/null new-session -d -x 80 -y 25 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 ${ENVS:-} \
    "sh '$WORK/run.sh' '$D' '$BIN' '$1'"
  $T set -g escape-time 0 2>/dev/null
  [ $# -gt 2 ] && { shift 2; $T "$@"; }
  waitfor "ready" || fail "keyprobe did not start"
}

waitfor() {  # wait until the log has this line (3 s at most)
  i=0
  while [ $i -lt 30 ]; do
    [ -f "$D/log" ] && grep -qx "$1" "$D/log" && return 0
    sleep 0.1; i=$((i + 1))
  done
  return 1
}

waitfile() {
  i=0
  while [ $i -lt 30 ]; do [ -s "$1" ] && return 0; sleep 0.1; i=$((i + 1)); done
  return 1
}

# A lone Esc needs the escape delay (50 ms) before the next key, or it becomes Alt.
keys() { $T send-keys "$@"; case "$*" in Escape) sleep 0.12 ;; *) sleep 0.03 ;; esac; }
hex() { $T send-keys -H "$@"; sleep 0.03; }
flags() { $T display -p '#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_sgr_flag} #{keypad_cursor_flag} #{keypad_flag}'; }

check_restored() {  # expected rc
  waitfile "$D/rc" || { fail "program did not end"; return; }
  grep -qx "rc=$1" "$D/rc" || fail "exit status $(cat "$D/rc"), wanted $1"
  waitfile "$D/stty"; sleep 0.2
  f=$(flags)
  [ "$f" = "0 1 0 0 0 0" ] || fail "terminal modes left on (alt cursor mouse sgr keypad-cursor keypad): $f"
  for flag in icanon echo isig icrnl opost ixon; do
    grep -Eq "(^| )$flag( |$)" "$D/stty" || fail "tty not back in cooked mode: $flag off"
  done
}

# Key name(s) as tmux sends them, and the BIOS word keyprobe must log.
key_case() {
  want="$1"; shift
  keys "$@"
  EXPECT="$EXPECT key $want"
}

run_keys() {
  start "$1"
  f=$(flags)
  # The Linux console has no alternate screen.
  [ "$1" = linux ] || case "$f" in "1 "*) ;; *) fail "no alternate screen while running: $f" ;; esac
  case "$f" in *" 0 1 1 "*) ;; *) fail "cursor shown or mouse modes off while running: $f" ;; esac

  EXPECT=""
  key_case 3B00 F1;        key_case 3C00 F2;       key_case 4400 F10
  key_case 5400 S-F1;      key_case 5E00 C-F1;     key_case 6800 M-F1;    key_case 6F00 M-F8
  key_case 4800 Up;        key_case 5000 Down;     key_case 4B00 Left;    key_case 4D00 Right
  key_case 4700 Home;      key_case 4F00 End;      key_case 4900 PPage;   key_case 5100 NPage
  key_case 5200 IC;        key_case 5300 DC
  key_case 7300 C-Left;    key_case 7400 C-Right;  key_case 8D00 C-Up;    key_case 9100 C-Down
  key_case 7700 C-Home;    key_case 7500 C-End;    key_case 8400 C-PPage; key_case 7600 C-NPage
  key_case 2D00 M-x;       key_case 3000 M-b;      key_case 1300 M-r
  key_case 011B Escape
  key_case 1C0D Enter;     key_case 0E08 BSpace;   key_case 0F09 Tab;     key_case 0F00 BTab
  key_case 1E01 C-a;       key_case 2E03 C-c;      key_case 1F13 C-s;     key_case 1011 C-q
  key_case 2C1A C-z;       key_case 0E7F C-h;      key_case 0000 C-Space
  key_case 1E61 a;         key_case 1E41 A;        key_case 0B30 0;       key_case 0082 é
  key_case 00C9 ╔;         key_case 3B00 Escape 1; key_case 4400 Escape 0
  key_case 6F00 Escape Escape 8
  # Unknown sequence and invalid UTF-8: nothing at all, then the next key is still right.
  hex 1b 5b 39 39 7a; hex ff fe c3; key_case 3062 b

  # Mouse: SGR press/release left at (10,5), drag, right click, wheel; X10 left click.
  hex 1b 5b 3c 30 3b 31 30 3b 35 4d; hex 1b 5b 3c 33 32 3b 31 32 3b 35 4d; hex 1b 5b 3c 30 3b 31 32 3b 35 6d
  hex 1b 5b 3c 32 3b 32 30 3b 38 4d; hex 1b 5b 3c 32 3b 32 30 3b 38 6d
  hex 1b 5b 3c 36 34 3b 32 30 3b 38 4d
  hex 1b 5b 4d 20 2f 29; hex 1b 5b 4d 23 2f 29
  EXPECT_MOUSE="mouse 10 5 1|mouse 12 5 1|mouse 12 5 0|click EF00|mouse 20 8 2|mouse 20 8 0|click EE00|key 4800|mouse 15 9 1|mouse 15 9 0|click EF00"
  sleep 0.3

  # Compare word by word so a failure names the key.
  i=1
  for w in $(echo "$EXPECT" | sed 's/key //g'); do
    g=$(grep '^key ' "$D/log" | sed -n "${i}p" | cut -d' ' -f2)
    [ "$g" = "$w" ] || { fail "key $i: got '$g', wanted '$w'"; }
    i=$((i + 1))
  done
  mouse=$(sed -n '/^key 3062$/,$p' "$D/log" | sed 1d | grep -v '^key 4800$' | tr '\n' '|' | sed 's/|$//')
  mwant=$(echo "$EXPECT_MOUSE" | sed 's/|key 4800//')
  [ "$mouse" = "$mwant" ] || fail "mouse events: got '$mouse', wanted '$mwant'"
  grep -q '^key 4800$' "$D/log" || fail "wheel did not give Up"

  # The screen: CP437 glyphs, frame, shadow and colours.
  $T capture-pane -p > "$D/pane"
  $T capture-pane -p -e > "$D/pane-e"
  grep -q '╔═ Key words ═' "$D/pane" || fail "frame top missing"
  grep -q '☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼' "$D/pane" || fail "control glyphs wrong"
  grep -q '░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' "$D/pane" || fail "box glyphs wrong"
  grep -q '╚═*╝' "$D/pane" || fail "frame bottom missing"
  esc=$(printf '\033')
  case "$1" in
    linux) fg='1;33m\|33;1m\|\[1m.*33m\|33m.*\[1m'; bg='44m' ;;
    *) fg='93m\|93;'; bg='44m\|;44' ;;
  esac
  sed -n 3p "$D/pane-e" | grep -q "$fg" || fail "frame not bright yellow: $(sed -n 3p "$D/pane-e" | cat -v | cut -c1-80)"
  sed -n 3p "$D/pane-e" | grep -q "$bg" || fail "frame not on blue: $(sed -n 3p "$D/pane-e" | cat -v | cut -c1-80)"
  sed -n 4p "$D/pane-e" | grep -q "90m\|\[1;30m\|30;1m\|\[1m" || fail "no shadow: $(sed -n 4p "$D/pane-e" | cat -v | tail -c 60)"

  keys q q
  waitfor bye || fail "q q did not end keyprobe"
  check_restored 0
}

run_signal() {  # TERM signal rc
  start "$1" "$2"
  $T send-keys -H 1b 5b 3c 30 3b 33 3b 33 4d   # a button held when the signal comes
  sleep 0.2
  kill "-$2" "$(cat "$D/pid")"
  check_restored "$3"
}

run_stop() {  # SIGTSTP gives the terminal back; SIGCONT takes it again and repaints
  start xterm-256color stop
  kill -TSTP "$(cat "$D/pid")"
  sleep 0.4
  f=$(flags)
  [ "$f" = "0 1 0 0 0 0" ] || fail "modes left on while stopped: $f"
  kill -CONT "$(cat "$D/pid")"
  sleep 0.4
  f=$(flags)
  case "$f" in "1 0 1 1 "*) ;; *) fail "modes not back after SIGCONT: $f" ;; esac
  $T capture-pane -p > "$D/cont"
  grep -q '╔═ Key words ═' "$D/cont" || fail "screen not repainted after SIGCONT"
  keys F5
  waitfor "key 3F00" || fail "no keys after SIGCONT"
  keys q q
  check_restored 0
}

run_extended() {  # tmux passing xterm's modifyOtherKeys forms on
  start xterm-256color extended set -g extended-keys on
  EXPECT=""
  key_case 0E7F C-BSpace; key_case 1C0A C-Enter; key_case 9400 C-Tab; key_case 1C00 M-Enter
  key_case 0E00 M-BSpace
  sleep 0.2
  i=1
  for w in $(echo "$EXPECT" | sed 's/key //g'); do
    g=$(grep '^key ' "$D/log" | sed -n "${i}p" | cut -d' ' -f2)
    [ "$g" = "$w" ] || fail "key $i: got '$g', wanted '$w'"
    i=$((i + 1))
  done
  keys q q
  check_restored 0
}

run_plain() {  # NO_COLOR and KOVAR_NOMOUSE: no colour codes, no mouse modes
  ENVS="-e NO_COLOR=1 -e KOVAR_NOMOUSE=1"
  start xterm-256color plain
  ENVS=""
  f=$(flags)
  case "$f" in "1 0 0 0 "*) ;; *) fail "mouse modes on despite KOVAR_NOMOUSE: $f" ;; esac
  $T capture-pane -p -e > "$D/pane-e"
  grep -q '\[[0-9;]*\(3[0-7]\|4[0-7]\|9[0-7]\|10[0-7]\)m' "$D/pane-e" && fail "colours despite NO_COLOR: $(sed -n 3p "$D/pane-e" | cat -v | cut -c1-60)"
  grep -q '╔═ Key words ═' "$D/pane-e" || fail "frame missing in monochrome"
  keys q q
  check_restored 0
}

run_child() {  # a child program gets the normal terminal; afterwards ours comes back whole
  start xterm-256color child
  keys '!'
  sleep 0.4
  f=$(flags)
  [ "$f" = "0 1 0 0 0 0" ] || fail "modes left on for the child: $f"
  waitfor "child 0" || fail "child did not run"
  sleep 0.2
  f=$(flags)
  case "$f" in "1 0 1 1 "*) ;; *) fail "modes not back after the child: $f" ;; esac
  $T capture-pane -p > "$D/after"
  grep -q '╔═ Key words ═' "$D/after" || fail "screen not repainted after the child"
  keys q q
  check_restored 0
}

run_small() {
  start xterm-256color small
  $T resize-window -x 60 -y 20 2>/dev/null || $T resize-pane -x 60 -y 20
  sleep 0.5
  $T capture-pane -p > "$D/small"
  grep -q 'Please enlarge the terminal to 80x20 (it is 60x20)' "$D/small" || fail "no notice on a small terminal: $(tail -1 "$D/small")"
  $T resize-window -x 80 -y 25 2>/dev/null || $T resize-pane -x 80 -y 25
  sleep 0.5
  $T capture-pane -p > "$D/big"
  grep -q 'Please enlarge' "$D/big" && fail "notice stayed after enlarging"
  grep -q '╚═*╝' "$D/big" || fail "screen not redrawn after enlarging"
  keys q q
  check_restored 0
}

for term in xterm-256color tmux-256color screen linux; do
  infocmp "$term" >/dev/null 2>&1 || { echo "skip $term: no terminfo"; continue; }
  run_keys "$term"
done
run_signal xterm-256color TERM 143
run_signal tmux-256color HUP 129
run_signal xterm-256color INT 130
run_stop
run_extended
run_child
run_plain
run_small

if [ "$FAILS" -ne 0 ]; then
  echo "$FAILS failure(s)"
  exit 1
fi
echo "terminal tmux tests passed"
