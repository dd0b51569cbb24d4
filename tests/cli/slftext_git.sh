#!/bin/sh
# The README's git recipe for layout and setup files, with real git: the diff of a layout
# whose field moved shows that field's line, not "Binary files differ".
set -eu
bin="${SUITE_BIN_DIR:?}"
command -v git >/dev/null 2>&1 || { echo "git is not installed: skipped"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT INT TERM
fail() { echo "FAIL: $*" >&2; exit 1; }

export HOME="$work" GIT_CONFIG_NOSYSTEM=1 PATH="$bin:$PATH"
cd "$work"
git init -q repo
cd repo
git config user.name tester
git config user.email tester@example.invalid
printf '*.SLF diff=slf\n*.SET diff=slfset\n' > .gitattributes
git config diff.slf.textconv slftext
git config diff.slfset.textconv slftext

cat > ../layout.txt <<'TEXT'
slftext layout 2
colours 23 46 59 79 90 97 116 140
screenCount 1
fieldCount 2
titleCount 1
field kind="C" screen=1 row=5 col=20 bottom=5 right=25 width=6 alias="a" name="CUSTNO" text="Customer no" promptRow=5 promptCol=2 promptBottom=5 promptRight=12
field kind="C" screen=1 row=6 col=20 bottom=6 right=39 width=20 alias="a" name="NAME" text="Name" promptRow=6 promptCol=2 promptBottom=6 promptRight=5
title kind="T" screen=1 row=1 col=30 bottom=1 right=38 width=9 text="Customers"
TEXT
slftext --build ../layout.txt CUSTOMER.SLF
slftext CUSTOMER.SLF > ../again.txt
slftext --build ../again.txt AGAIN.SLF
cmp CUSTOMER.SLF AGAIN.SLF || fail "text of a built file does not build the same file"
rm AGAIN.SLF
printf 'slftext setup 2\neditorCommand "TAVIRE.EXE"\nmemoStyle 1\n' > ../setup.txt
slftext --build ../setup.txt SETUPS.SET
git add .gitattributes CUSTOMER.SLF SETUPS.SET
git commit -qm "first screens"

# Move the NAME field three rows down and change the editor.
sed 's/row=6 col=20 bottom=6/row=9 col=20 bottom=9/' ../layout.txt > ../moved.txt
slftext --build ../moved.txt CUSTOMER.SLF
printf 'slftext setup 2\neditorCommand "vi"\nmemoStyle 1\n' > ../setup.txt
slftext --build ../setup.txt SETUPS.SET

diff="$(git diff)"
printf '%s\n' "$diff" | grep -q "Binary files" && fail "git still sees binary files: $diff"
printf '%s\n' "$diff" | grep -q '^-field kind="C" screen=1 row=6 col=20 bottom=6 .*name="NAME"' || fail "old line missing: $diff"
printf '%s\n' "$diff" | grep -q '^+field kind="C" screen=1 row=9 col=20 bottom=9 .*name="NAME"' || fail "new line missing: $diff"
[ "$(printf '%s\n' "$diff" | grep -c '^[-+]field')" -eq 2 ] || fail "other fields changed: $diff"
printf '%s\n' "$diff" | grep -q '^+editorCommand "vi"' || fail "setup change missing: $diff"

# Bad text: FILE:LINE: message, exit code 1, and no file.
printf 'slftext layout 2\nmemoStyle 1\nfield kind="C" row=300\n' > ../bad.txt
rc=0
slftext --build ../bad.txt BAD.SLF 2> ../err.txt || rc=$?
[ "$rc" -eq 1 ] || fail "bad text: exit code $rc"
grep -q "^\.\./bad\.txt:3: " ../err.txt || fail "no FILE:LINE: $(cat ../err.txt)"
[ ! -e BAD.SLF ] || fail "bad text left a file"
[ -z "$(ls -A | grep -v '^\.git' | grep -v -e CUSTOMER.SLF -e SETUPS.SET)" ] || fail "stray files: $(ls -A)"
echo "slftext git: ok"
