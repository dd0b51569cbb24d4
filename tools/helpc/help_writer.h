#pragma once
// Lays a parsed help source out as a help file: header, name table, topic directory, index
// list, then the packed topic texts.
#include <cstdint>
#include <vector>

#include "tools/helpc/help_compress.h"
#include "tools/helpc/help_source.h"

struct HelpFileStats {
  int highestTopic = 0;
  int biggestTopic = 0;
  int nameSize = 0;
  size_t textBytes = 0;    // decoded
  size_t packedBytes = 0;  // in the file
  CharTable table{};
};

// False (with errors) when references or index entries name missing topics, or a topic is
// too large for the file's 16-bit sizes.
bool writeHelpFile(const HelpDocument& doc, std::vector<uint8_t>& out, Diagnostics& diag,
                   HelpFileStats* stats = nullptr);
