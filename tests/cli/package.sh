#!/bin/sh
# The README's Installing lines on a fresh tree: configure without the tests, build, install,
# and `cpack -G DEB`, each in a scratch directory. The package holds the programs, the help
# file, the compressed manual pages, the copyright file and the changelog, none of the test,
# demo or benchmark programs; its programs are hardened; lintian (where installed) finds no
# error or warning in it.
set -u
src="${SUITE_SOURCE_DIR:?}"
command -v cpack >/dev/null 2>&1 && command -v dpkg-deb >/dev/null 2>&1 || { echo "cpack or dpkg-deb missing: skipped"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT INT TERM
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# The recipe is the README's, with the scratch build directory and prefix put in.
for line in 'cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF' \
            'cmake --build build -j 6' 'sudo cmake --install build' '(cd build && cpack -G DEB)'; do
  grep -qF "    $line" "$src/README.md" || fail "the README no longer says: $line"
done
build="$work/build"
step() {
  "$@" >"$work/log" 2>&1 || { fail "$*"; cat "$work/log"; exit 1; }
}
step cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
grep -q "GTest" "$build/CMakeCache.txt" && fail "a build without tests looks for GoogleTest"
step cmake --build "$build" -j 4
step cmake --install "$build" --prefix "$work/prefix"
(cd "$build" && cpack -G DEB) >"$work/log" 2>&1 || { fail "cpack -G DEB"; cat "$work/log"; exit 1; }
deb="$(ls "$build"/kovar_*.deb 2>/dev/null | head -1)"
[ -n "$deb" ] || { fail "no build/kovar_<version>_<arch>.deb made"; cat "$work/log"; exit 1; }

dpkg-deb -c "$deb" | awk '{print $6}' > "$work/files"
for f in bin/kovar bin/nostrim bin/tavire bin/molven bin/quendir bin/balimor bin/helpc bin/slftext \
         share/kovar/MOLVEN.HLP share/doc/kovar/copyright share/doc/kovar/changelog.gz; do
  grep -q "^\./usr/$f\$" "$work/files" || fail "$f not in the package"
done
for prog in kovar nostrim tavire molven quendir balimor helpc slftext; do
  grep -q "^\./usr/share/man/man1/$prog\.1\.gz\$" "$work/files" || fail "$prog.1.gz not in the package"
done
if grep -E 'bench|keyprobe|kitdemo|pty_run|_tests$' "$work/files"; then fail "test programs packaged"; fi
[ "$(dpkg-deb -f "$deb" Package)" = kovar ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 2 ] || fail "no extended description"
dpkg-deb -x "$deb" "$work/root"
grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
  "$work/root/usr/share/doc/kovar/copyright" || fail "copyright is not machine-readable"
gzip -t "$work/root/usr/share/man/man1/kovar.1.gz" || fail "kovar.1.gz is not gzip"

if command -v readelf >/dev/null 2>&1; then
  exe="$work/root/usr/bin/kovar"
  readelf -h "$exe" | grep -q "Type: *DYN" || fail "kovar is not a position-independent executable"
  readelf -lW "$exe" | grep -q GNU_RELRO || fail "kovar has no RELRO"
  readelf -d "$exe" | grep -q "BIND_NOW\|FLAGS.*NOW" || fail "kovar is not bound now"
  readelf -sW --dyn-syms "$exe" | grep -q "__stack_chk_fail" || fail "kovar has no stack protector"
  readelf -sW --dyn-syms "$exe" | grep -q "_chk@" || fail "kovar calls no fortified function"
fi

if command -v lintian >/dev/null 2>&1; then
  lintian "$deb" >"$work/lintian" 2>&1
  if grep -E '^(E|W): ' "$work/lintian"; then fail "lintian has errors or warnings"; fi
else
  echo "lintian is not installed: its check is skipped"
fi
[ "$failed" -eq 0 ] && echo "package: ok"
exit "$failed"
