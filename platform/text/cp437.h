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

}  // namespace cp437
