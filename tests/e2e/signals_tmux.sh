#!/bin/sh
# Each interactive program killed in tmux at several moments (while starting, while idle,
# after mouse input, and at random moments) by SIGTERM, SIGHUP and a crash signal (SIGSEGV, SIGABRT: what an internal
# error delivers): the terminal must be given back every time: cooked tty with echo, cursor
# shown, main screen, no mouse or keypad mode, and a shell line typed afterwards runs.
set -u
bin="${SUITE_BIN_DIR:?SUITE_BIN_DIR not set}"
src="${SUITE_SOURCE_DIR:?SUITE_SOURCE_DIR not set}"
base="signals-$$"
n=0
sock="$base-0"
patterns=regex
. "$(dirname "$0")/lib/tmux.sh"

# The pane runs the program under a known pid, then records the tty state and leaves an
# interactive shell to type into.
cat > "$work/pane.sh" <<'PANE'
#!/bin/sh
d="$1"; shift
ulimit -c 0
sh -c 'echo $$ > "$0/pid"; exec "$@"' "$d" "$@"
echo "rc=$?" > "$d/rc"
stty -a > "$d/stty" 2>&1
PS1='shell$ ' exec sh -i
PANE

# one PROGRAM SIGNAL DELAY MOUSE ARGS...: start, wait DELAY seconds (optionally sending a
# mouse press first), send the signal, check what the terminal is left in.
one() {
  prog=$1 sig=$2 delay=$3 mouse=$4
  shift 4
  n=$((n + 1))
  label="$prog $sig after ${delay}s${mouse:+ with mouse}"
  d="$work/run$n"
  mkdir -p "$d/files"
  cp -r "$src/examples/." "$d/files/"
  printf 'A line of text\r\nand another\r\n' > "$d/files/T.TXT"
  T kill-server 2>/dev/null
  sock="$base-$n"
  T -f /dev/null new-session -d -x 80 -y 25 -c "$d/files" -e LANG=C.UTF-8 -e KOVAR_QUIET=1 \
    "sh '$work/pane.sh' '$d' '$bin/$prog' $*"
  T set -g escape-time 0 2>/dev/null
  wait_file "$d/pid" || { miss "did not start"; return; }
  [ -n "$mouse" ] && { sleep 0.3; T send-keys -H 1b 5b 3c 30 3b 31 30 3b 35 4d; }
  sleep "$delay"
  kill "-$sig" "$(cat "$d/pid")" 2>/dev/null
  wait_file "$d/rc" || { miss "did not end"; return; }
  wait_file "$d/stty"
  sleep 0.3
  f=$(T display -p '#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_sgr_flag} #{keypad_cursor_flag}')
  [ "$f" = "0 1 0 0 0" ] || miss "modes left on (alternate cursor mouse sgr keypad): $f"
  for flag in icanon echo isig icrnl opost; do
    grep -Eq "(^| )$flag( |$)" "$d/stty" || miss "tty not cooked: -$flag"
  done
  # Typing works: the line is echoed and runs.
  T send-keys -l 'echo typed-$((6*7))'
  T send-keys Enter
  wait_for '^typed-42$' 30
  screen > "$d/pane"
  grep -q 'echo typed-' "$d/pane" || miss "typed command not echoed"
  grep -q '^typed-42$' "$d/pane" || { miss "typed command did not run"; cat "$d/pane"; }
  # No mouse report or other sequence was left for the shell to read.
  if grep -q '\[<\|\^\[' "$d/pane"; then miss "terminal input leaked to the shell"; cat "$d/pane"; fi
}

for sig in TERM HUP SEGV; do
  one kovar "$sig" 1 "" 
  one tavire "$sig" 1 "" T.TXT
  one molven "$sig" 1 "" TRUE 1 MOLVEN
done
# Early (while the program is still starting) and after mouse input.
one kovar TERM 0 ""
one tavire HUP 0.05 "" T.TXT
one molven ABRT 0.5 m TRUE 1 MOLVEN
one kovar HUP 0.5 m
one tavire ABRT 0.5 m T.TXT

# The designer killed while the editor it started has the terminal: the signal is passed on,
# so the editor gives the terminal back before the designer goes.
{
  n=$((n + 1)); label="kovar TERM while tavire runs"; d="$work/run$n"; mkdir -p "$d/files"
  printf 'hello\r\n' > "$d/files/T.TXT"
  T kill-server 2>/dev/null; sock="$base-$n"
  T -f /dev/null new-session -d -x 80 -y 25 -c "$d/files" -e KOVAR_QUIET=1 "sh '$work/pane.sh' '$d' '$bin/kovar'"
  wait_file "$d/pid"; sleep 1; T send-keys E; sleep 0.5; T send-keys T.TXT Enter; sleep 1
  kill -TERM "$(cat "$d/pid")"
  wait_file "$d/stty" && sleep 0.5
  for flag in icanon echo icrnl opost; do
    grep -Eq "(^| )$flag( |$)" "$d/stty" || miss "tty not cooked: -$flag"
  done
}

# And a few at random moments (the seed is printed so a failure can be run again).
seed=${SIGNALS_SEED:-$(date +%s)}
echo "random moments: SIGNALS_SEED=$seed"
awk -v seed="$seed" 'BEGIN { srand(seed); for (i = 0; i < 4; i++)
  printf "%d %d %.2f\n", int(rand() * 3), int(rand() * 4), rand() * 1.5 }' > "$work/random"
while read -r p s delay; do
  set -- kovar tavire molven; shift "$p"; prog=$1
  set -- TERM HUP SEGV ABRT; shift "$s"; sig=$1
  case $prog in
    kovar) one kovar "$sig" "$delay" "" ;;
    tavire) one tavire "$sig" "$delay" "" T.TXT ;;
    molven) one molven "$sig" "$delay" "" TRUE 1 MOLVEN ;;
  esac
done < "$work/random"

finish "signals: $n runs, terminal given back every time"
