#!/bin/sh
# "Try the screen" paging through a million-record table against a plain C loop reading the
# same records; record 500,000 against record 1; growth of the process while paging.
# Usage: benchmarks/preview_bench.sh [build-dir]   (default: build)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
prog="$build/bin/preview_paging_bench"
[ -x "$prog" ] || { echo "preview_paging_bench not built (cmake --build $build --target preview_paging_bench)" >&2; exit 1; }
"$prog"
