#!/bin/sh
# The generated code in a real xBase compiler: for every layout of the designer's try table
# (designer/generated_code_try_test.cpp) the procedures compile without an error, the screen
# code with -w3 -es2, and the program runs in tmux against tables made for it: each prompt,
# title, box corner and menu option stands on its canvas cell, the GETs of a record read back
# show what was typed on their cells, and the values typed into every GET and memo of a new and
# of an edited record are stored exactly, as the menu's choice reaches the caller. Screen code
# with field properties (PICTURE, functions, VALID, WHEN, RANGE, COLOR, MESSAGE) compiles too.
# Then the real tables of KOVAR_REALDATA (default ../shared/realdata beside the source, skipped
# when absent): each one's code from the designer's DBF input compiles the same way, and
# showing and storing its first records through that code (every READ left with Esc) leaves
# every value as it was. Tables Harbour itself refuses to open are named and passed over. The
# tables of dbf/ (headers of many versions) are compiled only.
# Needs Harbour: KOVAR_HARBOUR names the directory of hbmk2, or hbmk2 is on PATH; without it
# the test is skipped.
sock=kovar-harbour-$$
. "$SUITE_SOURCE_DIR/tests/e2e/lib/tmux.sh"

hbdir=${KOVAR_HARBOUR:-}
if [ -n "$hbdir" ] && [ -x "$hbdir/hbmk2" ]; then PATH=$hbdir:$PATH; export PATH; fi
command -v hbmk2 >/dev/null 2>&1 || { echo "no Harbour (set KOVAR_HARBOUR to the directory of hbmk2): skipped"; exit 77; }
export LANG=C.UTF-8 LC_ALL=C.UTF-8

real=${KOVAR_REALDATA:-}
for d in "$SUITE_SOURCE_DIR/../shared/realdata" "$SUITE_SOURCE_DIR/../../shared/realdata"; do
  [ -z "$real" ] && [ -d "$d/records" ] && real=$(cd "$d" && pwd)
done
[ -n "$real" ] || echo "no real tables (set KOVAR_REALDATA): that part is skipped"
KOVAR_TRY_DIR=$work KOVAR_REALDATA=$real "$SUITE_BIN_DIR/designer_tests" --gtest_filter='GeneratedCode.*' \
  >"$work/gen.log" 2>&1 || { cat "$work/gen.log" >&2; fail "the generated files differ from the pinned ones"; }

# cell ROW COL: the text of the pane from that cell on (rows and columns from 0).
cell() {
  screen | sed -n "$(($1 + 1))p" | perl -CSD -ne "chomp; print substr(\$_, $2), qq(\n)"
}

for kit in "$work"/*/; do
  name=$(basename "$kit")
  case "$name" in REAL_* | HEAD_*) continue ;; esac
  cd "$kit" || fail "no kit $name"
  hbmk2 -hbcmp -q SCREENS.PRG -w3 -es2 >compile.log 2>&1 || { cat compile.log >&2; fail "$name: the screen code does not compile with -w3 -es2"; }
  if [ -f PROPS.PRG ]; then
    hbmk2 -hbcmp -q PROPS.PRG -w3 -es2 >>compile.log 2>&1 || { cat compile.log >&2; fail "$name: the screen code with field properties does not compile with -w3 -es2"; }
  fi
  for p in TRY*.PRG; do
    hbmk2 -hbcmp -q "$p" >>compile.log 2>&1 || { cat compile.log >&2; fail "$name: $p does not compile"; }
  done
  hbmk2 -q -otry MAIN.PRG TRY*.PRG SCREENS.PRG >build.log 2>&1 || { cat build.log >&2; fail "$name: no program"; }
  lines=$(cat LINES)
  T kill-server 2>/dev/null; sleep 0.3
  T new-session -d -x 80 -y "$lines" "cd '$kit' && ./try; echo EXIT=\$? > done; sleep 30"
  while IFS= read -r line; do
    set -- $line
    case "$1" in
      wait)
        r=$2 c=$3 want=${line#wait "$2" "$3" }
        n=0
        until cell "$r" "$c" | perl -CSDA -ne 'BEGIN { ($w = shift) =~ s/ +$// } exit(index($_, $w) == 0 ? 0 : 1)' "$want"; do
          n=$((n + 1))
          [ $n -gt 100 ] && fail "$name: not at row $r column $c: '$want' (found '$(cell "$r" "$c")')"
          sleep 0.05
        done ;;
      text) T send-keys -l -- "${line#text }"; sleep 0.05 ;;
      keys) shift; T send-keys "$@"; sleep 0.05 ;;
      sleep) sleep 0.3 ;;
    esac
  done <KEYS
  n=0
  until [ -f done ]; do n=$((n + 1)); [ $n -gt 100 ] && fail "$name: the program did not end"; sleep 0.1; done
  grep -q "EXIT=0" done || fail "$name: the program failed: $(cat done)"
  diff WANT.TXT RESULT.TXT >&2 || fail "$name: stored values differ (want, got)"
  echo "ok $name"
done

for kit in "$work"/HEAD_*/; do
  [ -d "$kit" ] || continue
  name=$(basename "$kit")
  cd "$kit" || fail "no kit $name"
  hbmk2 -hbcmp -q SCREENS.PRG -w3 -es2 >compile.log 2>&1 || { cat compile.log >&2; fail "$name: the screen code does not compile with -w3 -es2"; }
  for p in TRY*.PRG; do
    hbmk2 -hbcmp -q "$p" >>compile.log 2>&1 || { cat compile.log >&2; fail "$name: $p does not compile"; }
  done
done
[ -d "$work/HEAD_R01" ] && echo "ok the code of $(ls -d "$work"/HEAD_* | wc -l) more real tables compiles"

refused=""
for kit in "$work"/REAL_*/; do
  [ -d "$kit" ] || continue
  name=$(basename "$kit")
  cd "$kit" || fail "no kit $name"
  hbmk2 -hbcmp -q SCREENS.PRG -w3 -es2 >compile.log 2>&1 || { cat compile.log >&2; fail "$name: the screen code does not compile with -w3 -es2"; }
  hbmk2 -hbcmp -q TRY.PRG >>compile.log 2>&1 || { cat compile.log >&2; fail "$name: the procedures do not compile"; }
  hbmk2 -q -gtcgi -odump DUMP.PRG >build.log 2>&1 || { cat build.log >&2; fail "$name: no dump program"; }
  hbmk2 -q -otry MAIN.PRG TRY.PRG SCREENS.PRG >>build.log 2>&1 || { cat build.log >&2; fail "$name: no program"; }
  if ! ./dump >BEFORE.TXT 2>&1 || grep -q "^Error" BEFORE.TXT; then
    refused="$refused ${name#REAL_}"
    continue
  fi
  T kill-server 2>/dev/null; sleep 0.3
  T new-session -d -x 80 -y 25 "cd '$kit' && ./try; echo EXIT=\$? > done; sleep 30"
  n=0
  until [ -f done ]; do
    n=$((n + 1))
    [ $n -gt 300 ] && fail "$name: the program did not end"
    T send-keys Escape 2>/dev/null
    sleep 0.1
  done
  grep -q "EXIT=0" done || fail "$name: the program failed: $(cat done)"
  ./dump >AFTER.TXT 2>&1
  diff BEFORE.TXT AFTER.TXT >&2 || fail "$name: values changed by loading and storing them"
  echo "ok $name ($(wc -l <BEFORE.TXT) values)"
done
[ -z "$refused" ] || echo "Harbour opens none of:$refused"
exit 0
