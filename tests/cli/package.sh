#!/bin/sh
# `cpack -G DEB` makes a Debian package holding the programs, the help file and the manual
# pages, and none of the test, demo or benchmark programs.
set -u
build="${SUITE_BUILD_DIR:?}"
command -v cpack >/dev/null 2>&1 && command -v dpkg-deb >/dev/null 2>&1 || { echo "cpack or dpkg-deb missing: skipped"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT INT TERM
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
deb="$(ls "$work"/*.deb 2>/dev/null | head -1)"
[ -n "$deb" ] || { echo "FAIL: no .deb made"; cat "$work/log"; exit 1; }
dpkg-deb -c "$deb" | awk '{print $6}' > "$work/files"
failed=0
for f in bin/kovar bin/nostrim bin/tavire bin/molven bin/quendir bin/balimor bin/helpc bin/slftext \
         share/kovar/MOLVEN.HLP share/man/man1/kovar.1 share/man/man1/molven.1; do
  grep -q "^\./usr/$f\$" "$work/files" || { echo "FAIL: $f not in the package"; failed=1; }
done
if grep -E 'bench|keyprobe|kitdemo|_tests$' "$work/files"; then echo "FAIL: test programs packaged"; failed=1; fi
dpkg-deb -f "$deb" Package Version | grep -q "^Package: kovar" || { echo "FAIL: package name"; failed=1; }
[ "$failed" -eq 0 ] && echo "package: ok"
exit "$failed"
