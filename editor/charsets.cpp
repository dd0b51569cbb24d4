/*
 * Translates single bytes of four character sets to Unicode and back, and picks the CP437 cell
 * that shows a byte on the screen. charsetToUnicode is the base: the reverse lookup searches
 * through it, and charsetCell goes from byte to Unicode to cell, with a plain substitute as the
 * last resort. Bytes below 0x80 pass through unchanged in each direction. No state is kept, so
 * calls can come in any order.
 */
#include "editor/charsets.h"

#include <algorithm>
#include <cctype>

#include "platform/text/cp437.h"

namespace {

// Indexed by byte minus 0x80, so the entries must stay in byte order and number exactly 128.
const char32_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Latin-9 is Latin-1 with eight places given to other characters.
char32_t latin9(uint8_t b) {
  switch (b) {
    case 0xA4: return 0x20AC;  // euro sign
    case 0xA6: return 0x0160;
    case 0xA8: return 0x0161;
    case 0xB4: return 0x017D;
    case 0xB8: return 0x017E;
    case 0xBC: return 0x0152;
    case 0xBD: return 0x0153;
    case 0xBE: return 0x0178;
    default: return b;
  }
}

// A plain letter or sign for a character CP437 cannot show.
uint8_t standIn(char32_t cp) {
  // One letter for each code from 0xC0 to 0xFF, 64 in all, in code order. For example 0xC9 is
  // entry 9, an E. A letter added or dropped would shift all that follow.
  static const char kLatin1Letters[] =
      "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPsaaaaaaaceeeeiiiidnooooo/ouuuuypy";
  if (cp >= 0xC0 && cp <= 0xFF) return static_cast<uint8_t>(kLatin1Letters[cp - 0xC0]);
  switch (cp) {
    case 0x20AC: return 'E';
    case 0x0160: return 'S';
    case 0x0161: return 's';
    case 0x017D: return 'Z';
    case 0x017E: return 'z';
    case 0x0152: return 'O';
    case 0x0153: return 'o';
    case 0x0178: return 'Y';
    case 0x0131: return 'i';
    case 0x2017: return '_';
    case 0x00A9: return 'c';
    case 0x00AE: return 'r';
    case 0x00A0: return ' ';
    case 0x00AD: return '-';
    default: return '?';
  }
}

}  // namespace

std::string charsetName(Charset c) {
  switch (c) {
    case Charset::Cp437: return "CP437";
    case Charset::Latin1: return "Latin-1";
    case Charset::Latin9: return "Latin-9";
    case Charset::Cp850: return "CP850";
  }
  // Reached only by a value outside the enum, as the switch has a case for each set.
  return "CP437";
}

std::optional<Charset> parseCharset(std::string_view text) {
  std::string t;
  // Separators go and letters become lower case, so "ISO-8859-15" is compared as "iso885915". The
  // cast to unsigned char is needed because tolower is undefined for negative values.
  for (char ch : text)
    if (ch != '-' && ch != '_' && ch != ' ')
      t.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
  if (t == "cp437" || t == "437" || t == "ibm437") return Charset::Cp437;
  if (t == "latin1" || t == "iso88591" || t == "l1") return Charset::Latin1;
  if (t == "latin9" || t == "iso885915" || t == "l9") return Charset::Latin9;
  if (t == "cp850" || t == "850" || t == "ibm850") return Charset::Cp850;
  return std::nullopt;
}

char32_t charsetToUnicode(Charset c, uint8_t b) {
  if (b < 0x80) return b;
  switch (c) {
    case Charset::Cp437: return cp437::toUnicode(b);
    case Charset::Latin1: return b;
    case Charset::Latin9: return latin9(b);
    case Charset::Cp850: return kCp850High[b - 0x80];
  }
  return b;
}

std::optional<uint8_t> charsetFromUnicode(Charset c, char32_t cp) {
  if (cp < 0x80) return static_cast<uint8_t>(cp);
  if (c == Charset::Cp437) return cp437::fromUnicode(cp);
  // Searching the forward mapping keeps both directions in agreement without a second table. In
  // Latin-9, 0x20AC is found at byte 0xA4, while the character 0xA4 has no byte there and gives
  // none.
  for (int b = 0x80; b <= 0xFF; ++b)
    if (charsetToUnicode(c, static_cast<uint8_t>(b)) == cp) return static_cast<uint8_t>(b);
  return std::nullopt;
}

CharsetCell charsetCell(Charset c, uint8_t b) {
  // A CP437 byte is already the number of its cell, so it needs no translation and is never
  // marked.
  if (b < 0x80 || c == Charset::Cp437) return {b, false};
  const char32_t cp = charsetToUnicode(c, b);
  if (auto cell = cp437::fromUnicode(cp)) return {*cell, false};
  // CP437 shows these two among its control glyphs.
  if (cp == 0x00A7) return {0x15, false};
  if (cp == 0x00B6) return {0x14, false};
  // Latin-1 byte 0xC1, for example, has no CP437 cell and becomes a marked A; a character without
  // a substitute becomes a marked question mark.
  return {standIn(cp), true};
}
