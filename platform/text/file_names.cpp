/*
 * Converts names in both directions between UTF-8 and CP437. Towards the screen it decodes
 * sequence by sequence and falls back to single bytes, so no input is refused; towards the host it
 * leaves the work to user_text::encode.
 */
#include "platform/text/file_names.h"

#include "platform/text/cp437.h"
#include "platform/text/user_text.h"

namespace file_names {

namespace {

// Decodes one UTF-8 sequence at s[i]; false when it is not one (nothing is taken then).
bool nextUtf8(std::string_view s, size_t& i, char32_t& cp) {
  const auto b = static_cast<unsigned char>(s[i]);
  const int n = b >= 0xF8 ? -1 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 ? 1 : -1;
  // Refuses a sequence cut off by the end of the name, before any byte past it is read.
  if (n < 0 || i + static_cast<size_t>(n) >= s.size()) return false;
  // The mask keeps the lead's payload: for C3 A9, n is 1 and 0x3F >> 1 leaves 3, then (3 << 6) |
  // 0x29 gives U+00E9.
  char32_t v = b & (0x3F >> n);
  for (int k = 1; k <= n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((c & 0xC0) != 0x80) return false;
    v = (v << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are refused. Two-byte forms need no length
  // check, since leads start at 0xC2.
  if ((n == 2 && v < 0x800) || (n == 3 && (v < 0x10000 || v > 0x10FFFF)) ||
      (v >= 0xD800 && v <= 0xDFFF))
    return false;
  // i moves on success alone; forScreen relies on that to take the single byte itself.
  i += static_cast<size_t>(n) + 1;
  cp = v;
  return true;
}

}  // namespace

std::string forScreen(std::string_view hostName) {
  std::string out;
  out.reserve(hostName.size());
  size_t i = 0;
  while (i < hostName.size()) {
    const auto b = static_cast<unsigned char>(hostName[i]);
    char32_t cp = 0;
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
    } else if (nextUtf8(hostName, i, cp)) {
      auto ch = cp437::fromUnicode(cp);
      out.push_back(ch ? static_cast<char>(*ch) : '?');
    } else {
      out.push_back(static_cast<char>(b));  // an 8-bit name from elsewhere: its own byte
      ++i;
    }
  }
  return out;
}

std::string forHost(std::string_view screenText) {
  return user_text::encode(screenText, user_text::Encoding::Utf8);
}

}  // namespace file_names
