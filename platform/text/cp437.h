#pragma once
// Code page 437: the glyph of every byte as Unicode, and typed Unicode back to its byte.
#include <cstdint>
#include <optional>
#include <string>

namespace cp437 {

// The Unicode code point shown for a CP437 byte (0x00 shows as a blank).
char32_t toUnicode(uint8_t byte);
// The glyph of a byte as UTF-8 bytes appended to out.
void appendUtf8(std::string& out, uint8_t byte);
// The CP437 byte for a typed code point, when CP437 has it. The control glyphs (0x01-0x1F,
// 0x7F) are not given back: typing a smiley must not act as Ctrl-A.
std::optional<uint8_t> fromUnicode(char32_t cp);

// A printable ASCII stand-in for a byte, for terminals that cannot show UTF-8: box lines
// become + - | =, shades and blocks #, accented letters their base letter.
char asciiFallback(uint8_t byte);

// Plain UTF-8 encoding of one code point.
void appendUtf8Code(std::string& out, char32_t cp);

// What a UTF-8 lead byte promises: how many continuation bytes follow, the code point bits it
// carries, and the least code point of that length (a smaller one is an overlong form).
struct Utf8Lead {
  int follow;
  char32_t bits;
  char32_t least;
};
// Nothing for ASCII, continuation bytes and bytes that never lead (0xC0, 0xC1, 0xF5-0xFF).
constexpr std::optional<Utf8Lead> utf8Lead(uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return Utf8Lead{1, static_cast<char32_t>(b & 0x1F), 0x80};
  if (b >= 0xE0 && b <= 0xEF) return Utf8Lead{2, static_cast<char32_t>(b & 0x0F), 0x800};
  if (b >= 0xF0 && b <= 0xF4) return Utf8Lead{3, static_cast<char32_t>(b & 0x07), 0x10000};
  return std::nullopt;
}

}  // namespace cp437
