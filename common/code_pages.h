#pragma once
// What a table's text looks like on a CP437 screen. Byte 29 of a DBF header names the code
// page its text is in; each byte becomes the CP437 cell of the same character, or a marked
// stand-in where CP437 has none (the base letter of an accented one, else an inverted
// question mark). The table itself is never changed: this is for showing only.
#include <cstdint>
#include <string>

namespace code_pages {

// The code page byte 29 names: a DOS or Windows code page number, 0 where the byte is 0 (no
// code page given: the bytes are shown as they stand, as DOS would), -1 for a mark this
// suite does not know.
int pageOfMark(uint8_t mark);

struct ShownByte {
  uint8_t ch = ' ';
  bool standIn = false;
};

class CellMap {
 public:
  // For the code page byte 29 names.
  explicit CellMap(uint8_t mark = 0);
  ShownByte operator()(uint8_t byte) const {
    if (byte < 0x80 || page_ == 0 || page_ == 437) return {byte == 0 ? uint8_t(' ') : byte, false};
    return upper(byte);
  }
  int page() const { return page_; }
  // Every byte shows as itself (no code page given, or 437).
  bool plain() const { return page_ == 0 || page_ == 437; }
  uint8_t mark() const { return mark_; }
  // "code page 1252", "no code page", "code page mark 0x69 (not known: letters above 127
  // shown as stand-ins)".
  std::string describe() const;

 private:
  ShownByte upper(uint8_t byte) const;
  uint8_t mark_ = 0;
  int page_ = 0;
  const struct CodePageTable* table_ = nullptr;
};

}  // namespace code_pages
