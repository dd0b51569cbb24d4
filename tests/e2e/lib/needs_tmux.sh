#!/bin/sh
# needs_tmux.sh SCRIPT: runs a terminal test, or reports it skipped (ctest's skip code 77)
# on a machine without tmux.
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed: skipped"; exit 77; }
exec sh "$@"
