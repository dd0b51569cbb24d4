/*
 * Turns the code page mark of a table into a page number, and each upper byte into the CP437 cell
 * that shows it. The constructor resolves the mark once and looks up that page's table; after that
 * the map only reads. It points into kTables and owns nothing.
 */
#include "common/code_pages.h"

#include <cstdio>

#include "common/code_page_tables.h"

namespace code_pages {

int pageOfMark(uint8_t mark) {
  switch (mark) {
    case 0x00: return 0;
    case 0x01:
    case 0x09:
    case 0x0B:
    case 0x0D:
    case 0x0F:
    case 0x11:
    case 0x15:
    case 0x18:
    case 0x19:
    case 0x1B: return 437;
    case 0x02:
    case 0x0A:
    case 0x0E:
    case 0x10:
    case 0x12:
    case 0x14:
    case 0x16:
    case 0x1A:
    case 0x1D:
    case 0x25:
    case 0x37: return 850;
    case 0x03:
    case 0x57:
    case 0x58:
    case 0x59: return 1252;
    case 0x04: return 10000;
    case 0x08:
    case 0x17:
    case 0x66: return 865;
    case 0x13:
    case 0x7B: return 932;
    case 0x1C:
    case 0x6C: return 863;
    case 0x1F:
    case 0x22:
    case 0x23:
    case 0x40:
    case 0x64:
    case 0x87: return 852;
    case 0x24: return 860;
    case 0x26:
    case 0x65: return 866;
    case 0x4D:
    case 0x7A: return 936;
    case 0x4E:
    case 0x79: return 949;
    case 0x4F:
    case 0x78: return 950;
    case 0x50:
    case 0x7C: return 874;
    case 0x67: return 861;
    case 0x68: return 895;
    case 0x69: return 620;
    case 0x6A:
    case 0x86: return 737;
    case 0x6B:
    case 0x88: return 857;
    case 0x7D: return 1255;
    case 0x7E: return 1256;
    case 0x96: return 10007;
    case 0x97: return 10029;
    case 0x98: return 10006;
    case 0xC8: return 1250;
    case 0xC9: return 1251;
    case 0xCA: return 1254;
    case 0xCB: return 1253;
    case 0xCC: return 1257;
    default: return -1;
  }
}

CellMap::CellMap(uint8_t mark) : mark_(mark), page_(pageOfMark(mark)) {
  // The scan runs to the end, so of two entries for one page the later would win. With no match
  // table_ stays null, which upper and describe both test for.
  for (int i = 0; i < kTableCount; ++i)
    if (kTables[i].page == page_) table_ = &kTables[i];
}

ShownByte CellMap::upper(uint8_t byte) const {
  // A page without a table (the double-byte Asian pages, Mazovia, Kamenicky, an unknown
  // mark): no letter above 127 is guessed.
  if (!table_) return {0xA8, true};
  // Needs a byte of 0x80 or more; operator() answers lower ones itself. For 0xE9, i is 105, so its
  // flag is bit 1 of standIns[13].
  const int i = byte - 0x80;
  return {table_->cells[i], ((table_->standIns[i / 8] >> (i % 8)) & 1) != 0};
}

std::string CellMap::describe() const {
  char text[96];
  if (page_ == 0) return "no code page";
  if (page_ < 0) {
    std::snprintf(text, sizeof text, "code page mark 0x%02X (not known)", mark_);
    return text;
  }
  // 437 counts as shown even without a table, because operator() passes its bytes straight
  // through.
  std::snprintf(text, sizeof text,
                table_ || page_ == 437 ? "code page %d" : "code page %d (not shown)", page_);
  return text;
}

}  // namespace code_pages
