#pragma once
// The CP437 cells of the upper half (0x80-0xFF) of each single-byte code page the preview
// knows, with a bit for each cell that only stands in for a character CP437 does not have.
#include <cstdint>

namespace code_pages {

struct CodePageTable {
  int page;
  uint8_t cells[128];
  uint8_t standIns[16];  // bit (b - 0x80) % 8 of byte (b - 0x80) / 8
};

extern const CodePageTable kTables[];
extern const int kTableCount;

}  // namespace code_pages
