# Sourced by the editor benchmarks, with root (the source tree) and bench_name set: the timing
# and sample text helpers, the build directory from the script's first argument (root/build by
# default) with tavire and pty_run checked in its bin/, and a scratch directory `work` removed
# at the end.
. "$root/benchmarks/lib/timing.sh"
. "$root/benchmarks/lib/sample_text.sh"
build="$(cd "${1:-$root/build}" && pwd)"
bin="$build/bin"
[ -x "$bin/tavire" ] && [ -x "$bin/pty_run" ] || { echo "build tavire and pty_run first ($bin)"; exit 1; }
work="$(mktemp -d "/tmp/${bench_name}_XXXXXX")"
trap 'rm -rf "$work"' EXIT INT TERM
