#!/bin/sh
# The generated data-entry program, proven in Harbour: the designer reads a field list, gets
# field properties on F6 and writes the program (File / Generate program); hbmk2 builds it
# with -w3 -es2; driven in tmux it edits, appends, deletes and moves through a real table, and
# a small Harbour program then reads every field of every record back. Esc writes nothing; a
# record another program holds locked is not written and the status row says why; a field's
# MESSAGE shows on the status row. Then the example field list's two tables on two screens,
# with a memo edited in its frame and a memo file named CUSTOMER.DBT as on DOS.
# Skipped when no Harbour is found (KOVAR_HARBOUR names the directory of hbmk2, or PATH).
set -u

bin=${SUITE_BIN_DIR:?SUITE_BIN_DIR not set}
src=${SUITE_SOURCE_DIR:?SUITE_SOURCE_DIR not set}
[ -x "$bin/kovar" ] || { echo "kovar not built: $bin/kovar"; exit 1; }
hbmk2=
for d in ${KOVAR_HARBOUR:+"$KOVAR_HARBOUR" "$KOVAR_HARBOUR/bin" "$KOVAR_HARBOUR/bin/linux/gcc"}; do
  [ -x "$d/hbmk2" ] && { hbmk2="$d/hbmk2"; break; }
done
[ -n "$hbmk2" ] || hbmk2=$(command -v hbmk2 2>/dev/null) || true
[ -n "$hbmk2" ] || { echo "no hbmk2 (set KOVAR_HARBOUR to its directory): skipped"; exit 77; }
export LC_ALL=C.UTF-8 LANG=C.UTF-8
sock=program_harbour_$$
wait_tenths=100
key_pause=0.15
. "$(dirname "$0")/lib/tmux.sh"

cd "$work" || fail "no temp dir"

# A table made by Harbour itself, and the reader that prints it back: record number, "*" for
# a deleted record, then every field.
cat > MAKE.PRG <<'EOF'
PROCEDURE Main()
   dbCreate( "PEOPLE.DBF", { { "NAME", "C", 20, 0 }, { "AGE", "N", 3, 0 }, { "BORN", "D", 8, 0 }, ;
                             { "OK", "L", 1, 0 }, { "SALARY", "N", 9, 2 } } )
   USE PEOPLE.DBF
   APPEND BLANK
   REPLACE NAME WITH "Ann", AGE WITH 31, BORN WITH STOD( "19930514" ), OK WITH .T., SALARY WITH 1234.5
   APPEND BLANK
   REPLACE NAME WITH "Bob", AGE WITH 42, BORN WITH STOD( "19820101" ), OK WITH .F., SALARY WITH 99.99
   APPEND BLANK
   REPLACE NAME WITH "Cy", AGE WITH 7, BORN WITH STOD( "20170707" ), OK WITH .T., SALARY WITH 0
   CLOSE
   RETURN
EOF
cat > DUMP.PRG <<'EOF'
#include "dbinfo.ch"
PROCEDURE Main( cTable )
   LOCAL i
   SET DATE ANSI
   SET CENTURY ON
   IF FILE( STRTRAN( cTable, ".DBF", ".DBT" ) )
      hb_rddInfo( RDDI_MEMOEXT, ".DBT", "DBFNTX" )
   ENDIF
   USE ( cTable ) READONLY SHARED
   DO WHILE !EOF()
      OutStd( LTRIM( STR( RECNO() ) ) + IIF( DELETED(), "*", " " ) )
      FOR i := 1 TO FCOUNT()
         OutStd( "|" + hb_ValToStr( FIELDGET( i ) ) )
      NEXT
      OutStd( hb_eol() )
      SKIP
   ENDDO
   RETURN
EOF
# Holds record 1 locked until the file FREE appears.
cat > LOCKER.PRG <<'EOF'
PROCEDURE Main()
   USE PEOPLE.DBF SHARED
   IF RLOCK()
      hb_MemoWrit( "LOCKED", "yes" )
   ENDIF
   DO WHILE !FILE( "FREE" )
      hb_idleSleep( 0.1 )
   ENDDO
   RETURN
EOF
# Two tables of the example field list, with a memo file named as DOS names it.
cat > MAKE2.PRG <<'EOF'
PROCEDURE Main()
   dbCreate( "CUSTOMER.DBF", { { "CUSTNO", "N", 6, 0 }, { "NAME", "C", 25, 0 }, { "STREET", "C", 30, 0 }, ;
      { "CITY", "C", 20, 0 }, { "ZIP", "C", 5, 0 }, { "PHONE", "C", 14, 0 }, { "BALANCE", "N", 10, 2 }, ;
      { "SINCE", "D", 8, 0 }, { "ACTIVE", "L", 1, 0 }, { "NOTES", "M", 10, 0 } } )
   dbCreate( "ORDERS.DBF", { { "ORDERNO", "N", 6, 0 }, { "CUSTNO", "N", 6, 0 }, { "ODATE", "D", 8, 0 }, ;
      { "ITEM", "C", 30, 0 }, { "QTY", "N", 4, 0 }, { "PRICE", "N", 9, 2 }, { "PAID", "L", 1, 0 } } )
   USE CUSTOMER.DBF
   APPEND BLANK
   REPLACE CUSTNO WITH 1, NAME WITH "Ann", NOTES WITH "first note"
   CLOSE
   USE ORDERS.DBF
   APPEND BLANK
   REPLACE ORDERNO WITH 10, CUSTNO WITH 1, ITEM WITH "Tea"
   CLOSE
   RETURN
EOF
for p in MAKE MAKE2 DUMP LOCKER; do
  "$hbmk2" -gtcgi -q0 $p.PRG > build_$p.log 2>&1 || { cat build_$p.log >&2; fail "hbmk2 could not build $p.PRG"; }
done
./MAKE || fail "no table made"

cat > PEOPLE.TXT <<'EOF'
#ALIAS P = PEOPLE.DBF
P->NAME C 20 0
P->AGE N 3 0
P->BORN D 8 0
P->OK L 1 0
P->SALARY N 9 2
EOF

start() {
  T kill-server 2>/dev/null
  sleep 0.5
  T -f /dev/null new -d -x 80 -y 25 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 "cd '$PWD' && $1; echo EXIT=\$?; sleep 30" ||
    fail "tmux"
  T set -g escape-time 0 2>/dev/null
}
bar() {
  for _try in 1 2 3 4 5; do
    row 1 | grep -qF "Box  Title" && return 0
    keys Escape
    sleep 0.4
  done
  fail "the edit menu bar never opened"
}
# F6 on the field whose prompt starts row $1; then the keys for the dialog.
properties() {
  _r=$1
  shift
  bar
  keys Escape
  expect_gone "Entering Screen Edit Mode"
  keys PPage Home
  _i=1
  while [ $_i -lt "$_r" ]; do keys Down; _i=$((_i + 1)); done
  keys F6
  expect "Properties of"
  "$@"
  expect_gone "Properties of"
}

# 1. The design: properties on NAME (upper case), AGE (a range) and SALARY (a VALID), saved.
start "'$bin/kovar'"
expect "Screen Designer"
keys f
expect "Filename:"
T send-keys PEOPLE.TXT Enter
expect "Box  Title"
name_props() { keys Down; text "@!"; keys F10; }
age_props() { keys Down Down Down Down; text "0"; keys Down; text "150"; keys F10; }
salary_props() { keys Down Down; text "bSALARY >= 0"; keys Down Down Down Down Down; text "Pay per month"; keys Enter; }
properties 1 name_props
properties 2 age_props
properties 5 salary_props
bar
keys f s
expect "Filename:"
T send-keys Enter
expect "Screen saved to SLF"
[ -f PEOPLE.SLP ] || fail "no PEOPLE.SLP beside the layout"
tr -d '\r' < PEOPLE.SLP | grep -qxF 'field 1 NAME function="@!"' || fail "NAME's properties not kept: $(cat PEOPLE.SLP)"
bar
keys f p
expect "Filename:"
T send-keys Enter
expect "Program written to PEOPLE.PRG"
bar
keys q q
expect "EXIT=0"

# 2. Built as the program's first line says, with every warning an error.
grep -q "hbmk2 PEOPLE.PRG PEOPLEV.PRG PEOPLES.PRG -w3 -es2" PEOPLE.PRG || fail "the build line is missing"
"$hbmk2" PEOPLE.PRG PEOPLEV.PRG PEOPLES.PRG -w3 -es2 > build.log 2>&1 || {
  cat build.log >&2
  fail "the generated program does not build with -w3 -es2"
}

# 3. An edit written by PgDn; an edit dropped by Esc.
start ./PEOPLE
expect "record 1 of 3"
keys C-y
text "zed"
expect "ZED"
keys NPage
expect "record 2 of 3"
keys Enter
text "77"
keys Escape
expect "EXIT=0"

# 4. A new record (a range refused first), a move to the first, a delete, the last.
start ./PEOPLE
expect "record 1 of 3"
keys IC
expect "new record"
text "dee"
keys Enter
text "200"
keys Enter
expect "Range"
keys C-y
text "55"
keys Enter Enter
text "Y"
keys Enter
expect "Pay per month"
text "12.5"
keys NPage
expect "record 4 of 4"
keys C-PPage
expect "record 1 of 4"
keys NPage
expect "record 2 of 4"
keys C-DC
expect "Delete record 2 (Y/N)?"
keys y
expect "record 3 of 4"
keys C-NPage
expect "record 4 of 4"
keys PPage
expect "record 3 of 4"
keys PPage
expect "record 1 of 4"
keys Escape
expect "EXIT=0"

# 5. Record 1 held by another program: not written, and said so.
./LOCKER &
locker=$!
wait_file LOCKED || fail "the locker never locked"
start ./PEOPLE
expect "record 1 of 4"
keys C-y
text "lost"
keys NPage
expect "not written: PEOPLE.DBF locked by another user"
keys Escape
expect "EXIT=0"
touch FREE
wait "$locker"

./DUMP PEOPLE.DBF > dump.txt 2>&1 || fail "the table cannot be read back"
cat > want.txt <<'EOF'
1 |ZED                 | 31|1993.05.14|.T.|  1234.50
2*|Bob                 | 42|1982.01.01|.F.|    99.99
3 |Cy                  |  7|2017.07.07|.T.|     0.00
4 |DEE                 | 55|    .  .  |.T.|    12.50
EOF
cmp -s dump.txt want.txt || { diff want.txt dump.txt >&2; fail "the table does not hold what was typed"; }
# 6. Two tables on two screens, a memo edited in its frame, the memo file named CUSTOMER.DBT.
mkdir two && cd two || fail "no directory"
../MAKE2 || fail "no tables made"
for m in *.dbt; do mv "$m" "$(basename "$m" .dbt).DBT"; done
cp "$src/examples/CUSTOMER.TXT" . || fail "no example field list"
start "'$bin/kovar'"
expect "Screen Designer"
keys f
expect "Filename:"
T send-keys CUSTOMER.TXT Enter
expect "Box  Title"
bar
keys f p
expect "Filename:"
T send-keys Enter
expect "Program written to CUSTOMER.PRG"
bar
keys q q
expect "EXIT=0"
"$hbmk2" CUSTOMER.PRG CUSTOMEV.PRG CUSTOMES.PRG -w3 -es2 > build.log 2>&1 || {
  cat build.log >&2
  fail "the two-table program does not build with -w3 -es2"
}
start ./CUSTOMER
expect "record 1 of 1"
keys Enter Enter Enter Enter Enter Enter Enter Enter Enter
expect "first note"
text "Hello "
keys C-w
expect "ORDERNO"
keys Enter Enter Enter C-y
text "Coffee"
keys NPage
expect "this is the last record"
keys Escape
expect "EXIT=0"
../DUMP CUSTOMER.DBF > customer.txt 2>&1 || fail "CUSTOMER.DBF cannot be read back: $(cat customer.txt)"
../DUMP ORDERS.DBF > orders.txt 2>&1 || fail "ORDERS.DBF cannot be read back"
grep -qF '|Ann ' customer.txt && grep -qF '|Hello note' customer.txt || fail "the memo was not written: $(cat customer.txt)"
grep -qF '|Coffee ' orders.txt || fail "the second table was not written: $(cat orders.txt)"
# 7. Paging past a record leaves its memo byte for byte, soft returns (CHR(141) CHR(10), as
# DOS editors wrap) included: nothing was typed, so nothing is written.
cat > SOFT.PRG <<'EOF2'
PROCEDURE Main()
   hb_rddInfo( 6, ".DBT", "DBFNTX" )  // RDDI_MEMOEXT: the memo file as DOS names it
   USE CUSTOMER.DBF
   REPLACE NOTES WITH "wrapped" + CHR( 141 ) + CHR( 10 ) + "line" + CHR( 13 ) + CHR( 10 ) + "end"
   CLOSE
   RETURN
EOF2
"$hbmk2" -gtcgi -q0 SOFT.PRG > build_soft.log 2>&1 || { cat build_soft.log >&2; fail "hbmk2 could not build SOFT.PRG"; }
./SOFT || fail "the memo was not set"
cp CUSTOMER.DBF before.dbf && cp CUSTOMER.DBT before.dbt
start ./CUSTOMER
expect "record 1 of 1"
keys NPage
expect "this is the last record"
keys Escape
expect "EXIT=0"
cmp -s CUSTOMER.DBF before.dbf && cmp -s CUSTOMER.DBT before.dbt || fail "paging past a record rewrote it"
echo "generated program built and ran in Harbour"
