#pragma once
// Layout file images for tests, put together offset by offset from the format tables, so the
// tests do not lean on the writer they check. Insignificant bytes after a string's length can
// be filled with a junk byte, to prove readers ignore them.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace layout_bytes {

struct Image {
  std::vector<uint8_t> b;
  uint8_t junk = 0;  // what fills the bytes after a string's length

  explicit Image(size_t size, uint8_t junkByte = 0) : b(size, 0), junk(junkByte) {}
  void u8(size_t at, uint8_t v) { b.at(at) = v; }
  void u16(size_t at, uint16_t v) {
    b.at(at) = static_cast<uint8_t>(v & 0xFF);
    b.at(at + 1) = static_cast<uint8_t>(v >> 8);
  }
  void chars(size_t at, std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) b.at(at + i) = static_cast<uint8_t>(s[i]);
  }
  // Length byte and text in a string field of `capacity`.
  void str(size_t at, size_t capacity, std::string_view s) {
    b.at(at) = static_cast<uint8_t>(s.size());
    for (size_t i = 0; i < capacity; ++i)
      b.at(at + 1 + i) = i < s.size() ? static_cast<uint8_t>(s[i]) : junk;
  }
};

// One 109-byte item record, member by member as the record table gives them.
struct Record {
  uint16_t number = 1;
  uint8_t alias = 0;
  std::string name{};
  std::string text{};  // prompt of a field, text of a title
  char kind = 'C';
  uint8_t width = 0, decimals = 0;
  uint8_t rect[4] = {0, 0, 0, 0};        // offsets 96..99
  uint8_t promptRect[4] = {0, 0, 0, 0};  // offsets 100..103
  uint8_t screen = 0;
  uint8_t extra = 0;  // 105: 0, menu or attr
  uint8_t colours[3] = {0, 0, 0};

  std::vector<uint8_t> bytes(uint8_t junk = 0) const {
    Image r(109, junk);
    r.u16(0, number);
    r.u8(2, alias);
    r.str(3, 10, name);
    r.str(14, 78, text);
    r.u8(93, static_cast<uint8_t>(kind));
    r.u8(94, width);
    r.u8(95, decimals);
    for (int i = 0; i < 4; ++i) r.u8(96 + i, rect[i]);
    for (int i = 0; i < 4; ++i) r.u8(100 + i, promptRect[i]);
    r.u8(104, screen);
    r.u8(105, extra);
    for (int i = 0; i < 3; ++i) r.u8(106 + i, colours[i]);
    return r.b;
  }
};

// Header values shared by both versions.
struct Header {
  uint8_t colours[8] = {0x1F, 0x70, 0x1F, 0x1E, 0x1F, 0x1B, 0x1A, 0x1E};
  uint8_t backgroundChar = ' ';
  uint8_t extendedLines = 0;
  uint8_t memoStyle = 1;
  uint8_t promptGap = 1;
  std::string dbfNames[20];
  uint8_t monoColours = 0;
  uint8_t defaultBoxAttr = 1;
  uint16_t fieldCount = 0;
  uint8_t boxCount = 0, titleCount = 0;
  uint8_t screenCount = 1, menuCount = 0;
  uint8_t menuScreen[80] = {};
  uint8_t presetByte = 4, selectedLines = 25, dosMajor = 5;
  uint8_t auxBytes[16] = {};
  uint8_t menuAux[80] = {};
  std::string dbfDirectory;
};

// The 504-byte version 2 header.
inline std::vector<uint8_t> v2Header(const Header& h, uint8_t junk = 0) {
  Image i(504, junk);
  i.u16(0, 0xFFEE);
  i.u16(2, 200);
  for (int k = 0; k < 8; ++k) i.u8(4 + k, h.colours[k]);
  i.u8(12, h.backgroundChar);
  i.u8(13, h.extendedLines);
  i.u8(14, h.memoStyle);
  i.u8(15, h.promptGap);
  for (int n = 0; n < 20; ++n) i.str(16 + 9 * n, 8, h.dbfNames[n]);
  i.u8(196, h.monoColours);
  i.u8(197, h.defaultBoxAttr);
  i.u16(198, h.fieldCount);
  i.u8(200, h.boxCount);
  i.u8(201, h.titleCount);
  i.u8(202, h.screenCount);
  i.u8(203, h.menuCount);
  for (int m = 0; m < 80; ++m) i.u8(204 + m, h.menuScreen[m]);
  i.u8(284, h.presetByte);
  i.u8(285, h.selectedLines);
  i.u8(286, h.dosMajor);
  for (int k = 0; k < 16; ++k) i.u8(287 + k, h.auxBytes[k]);
  for (int m = 0; m < 80; ++m) i.u8(303 + m, h.menuAux[m]);
  i.str(383, 50, h.dbfDirectory);
  i.chars(498, "END$");
  i.u16(502, 5);
  return i.b;
}

// The version 1 first block (149 bytes) and, when `secondBlock`, the 73-byte second block.
inline std::vector<uint8_t> v1Header(const Header& h, bool secondBlock, uint8_t junk = 0) {
  Image i(secondBlock ? 222 : 149, junk);
  for (int k = 0; k < 8; ++k) i.u8(k, h.colours[k]);
  i.u8(8, h.backgroundChar);
  i.u8(9, h.extendedLines);
  i.u8(10, h.memoStyle);
  i.u8(11, h.promptGap);
  for (int n = 0; n < 10; ++n) i.str(12 + 9 * n, 8, h.dbfNames[n]);
  i.u8(102, h.monoColours);
  i.u8(103, h.defaultBoxAttr);
  i.u8(104, static_cast<uint8_t>(h.fieldCount));
  i.u8(105, h.boxCount);
  i.u8(106, h.titleCount);
  i.u8(107, h.screenCount);
  i.u8(108, h.menuCount);
  for (int m = 0; m < 40; ++m) i.u8(109 + m, h.menuScreen[m]);
  if (secondBlock) {
    i.u8(149 + 0, h.presetByte);
    i.u8(149 + 1, h.selectedLines);
    i.u8(149 + 2, h.dosMajor);
    for (int k = 0; k < 16; ++k) i.u8(149 + 3 + k, h.auxBytes[k]);
    for (int k = 0; k < 40; ++k) i.u8(149 + 19 + k, junk);  // reserved, not read
    i.chars(149 + 67, "END$");
    i.u16(149 + 71, 4);
  }
  return i.b;
}

inline void append(std::vector<uint8_t>& to, const std::vector<uint8_t>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

}  // namespace layout_bytes
