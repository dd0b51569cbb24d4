#pragma once
// TAVIRE <file> [V]: full-screen editor for one text file; V shows it without changes.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "common/text_out.h"

class Platform;

// The most bytes of text tavire holds, end mark and two spare bytes counted, when editing and
// when viewing. A DOS build had 65,521 for both.
struct TavireLimits {
  uint32_t edit = 256u << 20;
  uint32_t view = 0x7FFFFFF0u;
};

// Writes to standard output and standard error.
int runTavire(Platform& platform, const std::vector<std::string>& args);
// Same, with the line that says why a file could not be opened going to err.
int runTavire(Platform& platform, const std::vector<std::string>& args, TextOut& out,
              TextOut& err, const TavireLimits& limits = {});
int runTavire(Platform& platform, const std::vector<std::string>& args, std::ostream& out,
              std::ostream& err, const TavireLimits& limits = {});
