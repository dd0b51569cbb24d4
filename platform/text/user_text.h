#pragma once
// A user's text file as the programs hold it: CP437 bytes. A file that is valid UTF-8 and
// holds non-ASCII characters is turned into CP437 when read and back into UTF-8 when written,
// so it keeps its encoding byte for byte where nobody edited it. Any other file is taken as
// CP437 bytes, unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace user_text {

enum class Encoding : uint8_t { Bytes, Utf8 };

struct Decoded {
  Encoding encoding = Encoding::Bytes;
  bool byteOrderMark = false;  // a UTF-8 file that began with EF BB BF (not in text)
  std::string text;            // CP437 bytes
  // A UTF-8 character CP437 has no place for: the file cannot be held unchanged.
  bool fits = true;
  char32_t misfit = 0;    // the first such character
  size_t misfitLine = 0;  // its 1-based line
};

// Reads the bytes of a file. A UTF-8 file with a character CP437 cannot hold comes back with
// fits false and its text as the raw bytes.
Decoded decode(std::string_view fileBytes);

// The lines of one file (line ends taken off), read as one text: all of them become CP437
// when the whole is UTF-8 that CP437 can hold; otherwise they stay as they are.
void decodeLines(std::vector<std::string>& lines);

// The file bytes of a text in the encoding it was read in.
std::string encode(std::string_view cp437Text, Encoding encoding, bool byteOrderMark = false);

// True when bytes are valid UTF-8 (no overlong forms, no surrogates) with a non-ASCII
// character.
bool isUtf8WithNonAscii(std::string_view bytes);

// "U+20AC" for a code point.
std::string codePointName(char32_t cp);

}  // namespace user_text
