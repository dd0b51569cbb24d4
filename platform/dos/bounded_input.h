#pragma once
// Whole input files for the tools that take Linux paths on their command line (slftext,
// helpc): at most as many bytes as the format can hold, and only from a regular file or
// standard input, so a named pipe never hangs the program and /dev/zero never fills memory.
// Their output goes through ReplacingFile like every other file the suite writes.
#include <cstddef>
#include <string>
#include <string_view>

// Reads `path` ("-" for standard input) whole into `data`. False when it is not a regular
// file, is larger than `limit`, or cannot be read; `why` then says so in words ("not a
// regular file", "larger than 65536 bytes", "No such file or directory").
bool readBoundedInput(const std::string& path, size_t limit, std::string& data, std::string& why);

// Puts `bytes` in the place of `path` (see ReplacingFile). False with `why` (the file and
// the reason) when any step failed; the file is then as it was.
bool replaceWholeFile(const std::string& path, std::string_view bytes, std::string& why);
