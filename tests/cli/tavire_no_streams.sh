#!/bin/sh
# tavire makes no C++ stream (common/text_out.h): one stream anywhere in the program starts
# the C++ runtime's locale tables, about 0.4 MB of its peak memory. The symbols say whether
# the program can: nm sees them defined (the runtime linked in) or wanted from the library.
set -u
bin="${SUITE_BIN_DIR:?}"
command -v nm >/dev/null 2>&1 || { echo "nm is missing (binutils)"; exit 77; }
found="$(nm -C "$bin/tavire" 2>/dev/null |
  grep -E 'std::ios_base::Init::Init\(\)|std::locale::locale\(\)|std::locale::classic\(\)' | head -3)"
if [ -n "$found" ]; then
  echo "FAIL: tavire can start the C++ stream library:" >&2
  echo "$found" >&2
  exit 1
fi
echo "tavire_no_streams: ok"
