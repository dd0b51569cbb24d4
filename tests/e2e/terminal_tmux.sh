#!/bin/sh
# Drives keyprobe in tmux: keys through send-keys, mouse reports as raw bytes; checks the
# decoded key words, the glyphs and colours on the pane, and that the terminal is given back
# (normal screen, cursor shown, no mouse or keypad mode, cooked tty) after a normal exit,
# SIGTERM and SIGHUP. Runs under three TERM settings.
set -u
BIN="${SUITE_BIN_DIR:-$(dirname "$0")/../../build/bin}/keyprobe"
[ -x "$BIN" ] || { echo "keyprobe not built: $BIN"; exit 1; }
RUNS=0
sock="kovar-term-$$-0"
# A lone Esc needs the escape delay (50 ms) before the next key, or it becomes Alt.
key_pause=0.03
escape_pause=0.12
. "$(dirname "$0")/lib/tmux.sh"

# The pane runs this: keyprobe under its own pid (for kill), then the state it left behind.
cat > "$work/run.sh" <<'RUN'
#!/bin/sh
D="$1"; B="$2"; TERM="$3"; export TERM  # tmux sets its own TERM; the test picks one
sh -c 'echo $$ > "$1/pid"; exec "$2" --log "$1/log" --timeout 20' x "$D" "$B"
echo "rc=$?" > "$D/rc"
stty -a > "$D/stty" 2>&1
exec sleep 60
RUN

start() {  # start TERM [label [tmux-option-command...]] ; extra environment in $ENVS
  label="$1"
  D="$work/$(echo "$1" | tr -c 'a-z0-9\n' _)-${2:-run}"
  mkdir -p "$D"
  T kill-server 2>/dev/null
  RUNS=$((RUNS + 1))
  sock="kovar-term-$$-$RUNS"  # a fresh server per run: no race with the last one's exit
  T -f /dev/null new-session -d -x 80 -y 25 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 ${ENVS:-} \
    "sh '$work/run.sh' '$D' '$BIN' '$1'"
  T set -g escape-time 0 2>/dev/null
  [ $# -gt 2 ] && { shift 2; T "$@"; }
  logged "ready" || miss "keyprobe did not start"
}

logged() { wait_line "$D/log" "$1" 30; }  # the log has this line (3 s at most)
flags() { T display -p '#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_sgr_flag} #{keypad_cursor_flag} #{keypad_flag}'; }

check_restored() {  # expected rc
  wait_file "$D/rc" 30 || { miss "program did not end"; return; }
  grep -qx "rc=$1" "$D/rc" || miss "exit status $(cat "$D/rc"), wanted $1"
  wait_file "$D/stty" 30; sleep 0.2
  f=$(flags)
  [ "$f" = "0 1 0 0 0 0" ] || miss "terminal modes left on (alt cursor mouse sgr keypad-cursor keypad): $f"
  for flag in icanon echo isig icrnl opost ixon; do
    grep -Eq "(^| )$flag( |$)" "$D/stty" || miss "tty not back in cooked mode: $flag off"
  done
}

# Key name(s) as tmux sends them, and the BIOS word keyprobe must log.
key_case() {
  want="$1"; shift
  press "$@"
  EXPECT="$EXPECT key $want"
}

run_keys() {
  start "$1"
  f=$(flags)
  # The Linux console has no alternate screen.
  [ "$1" = linux ] || case "$f" in "1 "*) ;; *) miss "no alternate screen while running: $f" ;; esac
  case "$f" in *" 0 1 1 "*) ;; *) miss "cursor shown or mouse modes off while running: $f" ;; esac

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
  press -H 1b 5b 39 39 7a; press -H ff fe c3; key_case 3062 b

  # Mouse: SGR press/release left at (10,5), drag, right click, wheel; X10 left click.
  press -H 1b 5b 3c 30 3b 31 30 3b 35 4d; press -H 1b 5b 3c 33 32 3b 31 32 3b 35 4d; press -H 1b 5b 3c 30 3b 31 32 3b 35 6d
  press -H 1b 5b 3c 32 3b 32 30 3b 38 4d; press -H 1b 5b 3c 32 3b 32 30 3b 38 6d
  press -H 1b 5b 3c 36 34 3b 32 30 3b 38 4d
  press -H 1b 5b 4d 20 2f 29; press -H 1b 5b 4d 23 2f 29
  EXPECT_MOUSE="mouse 10 5 1|mouse 12 5 1|mouse 12 5 0|click EF00|mouse 20 8 2|mouse 20 8 0|click EE00|key 4800|mouse 15 9 1|mouse 15 9 0|click EF00"
  sleep 0.3

  # Compare word by word so a failure names the key.
  i=1
  for w in $(echo "$EXPECT" | sed 's/key //g'); do
    g=$(grep '^key ' "$D/log" | sed -n "${i}p" | cut -d' ' -f2)
    [ "$g" = "$w" ] || { miss "key $i: got '$g', wanted '$w'"; }
    i=$((i + 1))
  done
  mouse=$(sed -n '/^key 3062$/,$p' "$D/log" | sed 1d | grep -v '^key 4800$' | tr '\n' '|' | sed 's/|$//')
  mwant=$(echo "$EXPECT_MOUSE" | sed 's/|key 4800//')
  [ "$mouse" = "$mwant" ] || miss "mouse events: got '$mouse', wanted '$mwant'"
  grep -q '^key 4800$' "$D/log" || miss "wheel did not give Up"

  # The screen: CP437 glyphs, frame, shadow and colours.
  screen > "$D/pane"
  T capture-pane -p -e > "$D/pane-e"
  grep -q '╔═ Key words ═' "$D/pane" || miss "frame top missing"
  grep -q '☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼' "$D/pane" || miss "control glyphs wrong"
  grep -q '░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' "$D/pane" || miss "box glyphs wrong"
  grep -q '╚═*╝' "$D/pane" || miss "frame bottom missing"
  esc=$(printf '\033')
  case "$1" in
    linux) fg='1;33m\|33;1m\|\[1m.*33m\|33m.*\[1m'; bg='44m' ;;
    *) fg='93m\|93;'; bg='44m\|;44' ;;
  esac
  sed -n 3p "$D/pane-e" | grep -q "$fg" || miss "frame not bright yellow: $(sed -n 3p "$D/pane-e" | cat -v | cut -c1-80)"
  sed -n 3p "$D/pane-e" | grep -q "$bg" || miss "frame not on blue: $(sed -n 3p "$D/pane-e" | cat -v | cut -c1-80)"
  # The shadow's cells are blanks: dark grey shows only as their black background.
  sed -n 4p "$D/pane-e" | grep -q "90m\|\[1;30m\|30;1m\|\[1m\|40m" || miss "no shadow: $(sed -n 4p "$D/pane-e" | cat -v | tail -c 60)"

  press q q
  logged bye || miss "q q did not end keyprobe"
  check_restored 0
}

run_signal() {  # TERM signal rc
  start "$1" "$2"
  T send-keys -H 1b 5b 3c 30 3b 33 3b 33 4d   # a button held when the signal comes
  sleep 0.2
  kill "-$2" "$(cat "$D/pid")"
  check_restored "$3"
}

run_stop() {  # SIGTSTP gives the terminal back; SIGCONT takes it again and repaints
  start xterm-256color stop
  kill -TSTP "$(cat "$D/pid")"
  sleep 0.4
  f=$(flags)
  [ "$f" = "0 1 0 0 0 0" ] || miss "modes left on while stopped: $f"
  kill -CONT "$(cat "$D/pid")"
  sleep 0.4
  f=$(flags)
  case "$f" in "1 0 1 1 "*) ;; *) miss "modes not back after SIGCONT: $f" ;; esac
  screen > "$D/cont"
  grep -q '╔═ Key words ═' "$D/cont" || miss "screen not repainted after SIGCONT"
  press F5
  logged "key 3F00" || miss "no keys after SIGCONT"
  press q q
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
    [ "$g" = "$w" ] || miss "key $i: got '$g', wanted '$w'"
    i=$((i + 1))
  done
  press q q
  check_restored 0
}

run_plain() {  # NO_COLOR and KOVAR_NOMOUSE: no colour codes, no mouse modes
  ENVS="-e NO_COLOR=1 -e KOVAR_NOMOUSE=1"
  start xterm-256color plain
  ENVS=""
  f=$(flags)
  case "$f" in "1 0 0 0 "*) ;; *) miss "mouse modes on despite KOVAR_NOMOUSE: $f" ;; esac
  T capture-pane -p -e > "$D/pane-e"
  grep -q '\[[0-9;]*\(3[0-7]\|4[0-7]\|9[0-7]\|10[0-7]\)m' "$D/pane-e" && miss "colours despite NO_COLOR: $(sed -n 3p "$D/pane-e" | cat -v | cut -c1-60)"
  grep -q '╔═ Key words ═' "$D/pane-e" || miss "frame missing in monochrome"
  press q q
  check_restored 0
}

run_child() {  # a child program gets the normal terminal; afterwards ours comes back whole
  start xterm-256color child
  press '!'
  sleep 0.4
  f=$(flags)
  [ "$f" = "0 1 0 0 0 0" ] || miss "modes left on for the child: $f"
  logged "child 0" || miss "child did not run"
  sleep 0.2
  f=$(flags)
  case "$f" in "1 0 1 1 "*) ;; *) miss "modes not back after the child: $f" ;; esac
  screen > "$D/after"
  grep -q '╔═ Key words ═' "$D/after" || miss "screen not repainted after the child"
  press q q
  check_restored 0
}

run_small() {
  start xterm-256color small
  T resize-window -x 60 -y 20 2>/dev/null || T resize-pane -x 60 -y 20
  sleep 0.5
  screen > "$D/small"
  grep -q 'Please enlarge the terminal to 80x20 (it is 60x20)' "$D/small" || miss "no notice on a small terminal: $(tail -1 "$D/small")"
  T resize-window -x 80 -y 25 2>/dev/null || T resize-pane -x 80 -y 25
  sleep 0.5
  screen > "$D/big"
  grep -q 'Please enlarge' "$D/big" && miss "notice stayed after enlarging"
  grep -q '╚═*╝' "$D/big" || miss "screen not redrawn after enlarging"
  press q q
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

finish "terminal tmux tests passed"
