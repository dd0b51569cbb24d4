#pragma once
// The 8-bit character sets a text that is not UTF-8 can be read in. The editor holds such a
// text as its own bytes and shows each byte as the character of its set; the screen's cells
// are CP437, so a character CP437 lacks is shown as its nearest plain letter, marked.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class Charset : uint8_t { Cp437, Latin1, Latin9, Cp850 };

// "CP437", "Latin-1", "Latin-9", "CP850".
std::string charsetName(Charset c);
// From a setting: cp437, latin1 (iso-8859-1), latin9 (iso-8859-15), cp850; any case, "-" and
// "_" ignored. None for anything else.
std::optional<Charset> parseCharset(std::string_view text);

// The character of a byte in the set (bytes below 0x80 are ASCII).
char32_t charsetToUnicode(Charset c, uint8_t byte);
// The byte of a character in the set, when the set has it.
std::optional<uint8_t> charsetFromUnicode(Charset c, char32_t cp);

// How the screen shows a byte of the set: a CP437 cell, and whether it stands in for a
// character CP437 cannot show.
struct CharsetCell {
  uint8_t cell;
  bool standIn;
};
CharsetCell charsetCell(Charset c, uint8_t byte);
