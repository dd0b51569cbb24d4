#!/bin/sh
# The programs' screens as tmux really shows them, under each TERM a user may have inside tmux:
# after every step the pane (glyphs, colours, cursor) must hold exactly the cells the program
# meant to show, which the terminal backend dumps for the test (KOVAR_SCREEN_DUMP). The steps
# draw runs of box-drawing characters (single and double frames), CP437 letters and shading,
# blanks in colour, dialogs over frames and text typed into them (the designer's Filename:
# dialogs, empty and with the layout's name); the repaint key (Ctrl-L, ^N in
# the editor) must bring back a pane another program wrote over. The TERMs run side by side,
# each on a tmux server of its own.
set -u
bin="${SUITE_BIN_DIR:?}"
src="${SUITE_SOURCE_DIR:?}"
base="screens-e2e-$$"
sock="$base"
target=s
key_pause=0.1
escape_pause=0.2  # a lone Esc, not Alt with the next key
. "$(dirname "$0")/lib/tmux.sh"
. "$(dirname "$0")/lib/pane_check.sh"
terms="xterm xterm-256color tmux-256color screen"
cleanup() {
  for t in $terms; do tmux -L "$base-$t" kill-server 2>/dev/null; done
  rm -rf "$work"
}

# start COMMAND...: the program in a fresh session of this TERM's server, in its directory.
start() {
  T kill-session -t s 2>/dev/null
  rm -f "$dump"
  T new -d -s s -x 80 -y 25 -c "$dir" \
    "env TERM=$term LANG=C.UTF-8 LC_ALL=C.UTF-8 KOVAR_QUIET=1 KOVAR_SCREEN_DUMP='$dump' $*; sleep 60"
  T set -s escape-time 10
  wait_file "$dump" 50 || miss "$1 drew nothing"
}
# same WHAT: the pane shows what the program drew.
same() {
  pane_matches 30 || miss "$1: the pane is not what the program drew"
}
# step WHAT KEY...: the keys, then the pane compared.
step() {
  what=$1
  shift
  press "$@"
  same "$what"
}
# repaint KEY WHAT: another program writes over the pane; KEY must draw it all again.
repaint() {
  tty=$(T display -p -t s '#{pane_tty}')
  printf '\033[0m\033[2J\033[3;3Hwritten over\033[12;30H\033[41m          \033[0m' > "$tty"
  wait_for "written over" 30 || miss "$2: the pane was not written over"
  step "$2" "$1"
}

# A UTF-8 text with runs of CP437 letters, box drawing and shading, then ASCII runs.
printf '%s\r\n' 'Runs: ÄÄÄÄÄÄÄÄ ééééééé ßßßß ñññññ ÇÇÇ' '════════════════════ double' \
  '──────────────────── single' '░░░░░░▒▒▒▒▒▒▓▓▓▓▓▓██████' '└──┘ ╔══╗ ascii ---------- ==== end' > "$work/runs.txt"

run_term() {
  term=$1
  label=$term
  sock="$base-$term"
  dir="$work/$term"
  dump="$dir/screen.dump"
  mkdir -p "$dir"
  cp -r "$src/examples/." "$dir/"
  cp "$work/runs.txt" "$dir/"
  # A session that outlives the programs' sessions, so the server never exits between them.
  T -f /dev/null new -d -s keep -x 80 -y 25 "sleep 600"

  # The designer: main menu, the Filename: dialog with typed text, the canvas, the edit
  # menu's pulldowns and a dialog over them.
  start "$bin/kovar"
  same "designer's main menu"
  step "Filename: dialog" F
  step "Filename: dialog with typed text" -l CUSTOMER.TXT
  press BSpace BSpace BSpace
  step "Filename: dialog, text typed again" -l TXT
  step "canvas after the dialog" Enter
  repaint C-l "Ctrl-L on the canvas"
  step "edit menu over the canvas" Escape
  repaint C-l "Ctrl-L in the edit menu"
  press Escape
  step "Screen pulldown" S
  step "Go to screen: dialog after a frame" G
  repaint C-l "Ctrl-L in a dialog"
  press Escape
  step "canvas again" Escape
  # Save as: the Filename: dialog over the canvas with the old name in it, typed over.
  wait_gone "Running Screen Edit Menu" 30
  wait_for "Screen 1/2" 30 || press Escape
  wait_for "Screen 1/2" 30 || miss "no edit menu bar"
  step "File pulldown" F
  step "Save as: Filename: dialog with the old name" A
  step "Save as: a new name typed over the old one" -l NEW.SLF
  step "Save as: the name edited" BSpace BSpace BSpace
  press Escape

  # The help viewer: its index frame (double top and bottom), a topic, paging.
  start "$bin/molven" TRUE 1 "$bin/MOLVEN" SILENT
  same "help viewer's index"
  step "index, highlight moved" Down Down
  repaint C-l "Ctrl-L in the index"
  step "a topic" Enter
  step "the topic's next page" PgDn
  repaint C-l "Ctrl-L in a topic"

  # The editor: CP437 letters and frames in the text, its help window, typing after a run.
  start "$bin/tavire" runs.txt
  same "editor with runs of CP437 glyphs"
  step "editor's help window" C-j
  step "editor's help, page 2" PgDn
  step "text again" Escape
  press Down
  press End
  step "text typed after a run" -l " typed ÄÖÜ"
  repaint C-n "^N in the editor"
  T kill-server 2>/dev/null
}

run_terms_side_by_side
finish "terminal screens tmux: ok ($terms)"
