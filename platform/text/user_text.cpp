/*
 * Turns text file bytes into CP437 text and back. Decoding first tests the whole input: unless it
 * is valid UTF-8 with something beyond ASCII, the bytes pass through unchanged. Otherwise each
 * code point must match a CP437 byte, and a single misfit gives the original bytes back with a
 * report of where it was. Encoding reverses this, given the encoding and byte order mark that
 * decoding reported.
 */
#include "platform/text/user_text.h"

#include <array>
#include <cstdio>

#include "platform/text/cp437.h"

namespace user_text {
namespace {

// One UTF-8 sequence at bytes[i]: its code point and length, or length 0 when invalid.
struct Sequence {
  char32_t cp = 0;
  size_t length = 0;
};

Sequence nextSequence(std::string_view bytes, size_t i) {
  const auto b = [&](size_t k) { return static_cast<uint8_t>(bytes[k]); };
  uint8_t lead = b(i);
  if (lead < 0x80) return {lead, 1};
  const std::optional<cp437::Utf8Lead> form = cp437::utf8Lead(lead);
  if (!form) return {};
  const size_t need = static_cast<size_t>(form->follow);
  char32_t cp = form->bits;
  const char32_t min = form->least;
  // The last continuation byte would lie at i + need, so a sequence cut off by the end is invalid.
  if (i + need >= bytes.size()) return {};
  for (size_t k = 1; k <= need; ++k) {
    uint8_t c = b(i + k);
    if ((c & 0xC0) != 0x80) return {};
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
  return {cp, need + 1};
}

// The byte whose own glyph is cp, among 0x80..0xFF: only an exact glyph round-trips, so the
// look-alikes the keyboard accepts are not taken here.
std::array<char32_t, 128> highGlyphs() {
  std::array<char32_t, 128> g{};
  for (int b = 0x80; b < 0x100; ++b)
    g[static_cast<size_t>(b - 0x80)] = cp437::toUnicode(static_cast<uint8_t>(b));
  return g;
}

int byteFor(char32_t cp) {
  // Built once, on the first call. U+00E9 is found at index 2, which gives byte 0x82.
  static const std::array<char32_t, 128> glyphs = highGlyphs();
  for (size_t k = 0; k < glyphs.size(); ++k)
    if (glyphs[k] == cp) return static_cast<int>(0x80 + k);
  return -1;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

// One invalid sequence makes the whole text false. Pure ASCII and empty input are false too, as
// their bytes are the same either way.
bool isUtf8WithNonAscii(std::string_view bytes) {
  bool nonAscii = false;
  for (size_t i = 0; i < bytes.size();) {
    Sequence s = nextSequence(bytes, i);
    if (s.length == 0) return false;
    if (s.length > 1) nonAscii = true;
    i += s.length;
  }
  return nonAscii;
}

Decoded decode(std::string_view fileBytes) {
  Decoded d;
  if (!isUtf8WithNonAscii(fileBytes)) {
    d.text.assign(fileBytes);
    return d;
  }
  std::string_view body = fileBytes;
  // The mark is itself a non-ASCII sequence, so a file of plain ASCII behind a mark still gets
  // here and is treated as UTF-8.
  if (body.substr(0, kBom.size()) == kBom) {
    d.byteOrderMark = true;
    body.remove_prefix(kBom.size());
  }
  d.encoding = Encoding::Utf8;
  d.text.reserve(body.size());
  size_t line = 1;
  for (size_t i = 0; i < body.size();) {
    Sequence s = nextSequence(body, i);
    // The length cannot be 0 here, as the whole input was validated above; a 0 would loop forever.
    i += s.length;
    if (s.cp == '\n') ++line;
    if (s.length == 1) {
      d.text.push_back(static_cast<char>(s.cp));
      continue;
    }
    int b = byteFor(s.cp);
    if (b < 0) {
      // The text goes back to the untouched file bytes, mark included, so byteOrderMark is cleared
      // to avoid adding a second one. The encoding stays Utf8, so callers have to look at fits as
      // well.
      d.fits = false;
      d.misfit = s.cp;
      d.misfitLine = line;
      d.byteOrderMark = false;
      d.text.assign(fileBytes);
      return d;
    }
    d.text.push_back(static_cast<char>(b));
  }
  return d;
}

// Lines are judged together, so one invalid byte or one misfit anywhere leaves them all as they
// were. No line may hold a newline of its own, or the split below would shift the lines after it.
void decodeLines(std::vector<std::string>& lines) {
  std::string whole;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) whole.push_back('\n');
    whole += lines[i];
  }
  Decoded d = decode(whole);
  if (d.encoding != Encoding::Utf8 || !d.fits) return;
  size_t start = 0;
  for (std::string& line : lines) {
    size_t nl = d.text.find('\n', start);
    // The last line has no newline after it and runs to the end of the text.
    if (nl == std::string::npos) nl = d.text.size();
    line = d.text.substr(start, nl - start);
    start = nl + 1;
  }
}

std::string encode(std::string_view cp437Text, Encoding encoding, bool byteOrderMark) {
  // Bytes go out as they are, and byteOrderMark is ignored.
  if (encoding == Encoding::Bytes) return std::string(cp437Text);
  std::string out;
  out.reserve(cp437Text.size() + cp437Text.size() / 4 + 3);
  if (byteOrderMark) out.append(kBom);
  for (char c : cp437Text) {
    uint8_t b = static_cast<uint8_t>(c);
    if (b < 0x80) out.push_back(c);
    else cp437::appendUtf8Code(out, cp437::toUnicode(b));
  }
  return out;
}

std::string codePointName(char32_t cp) {
  // Ample for the longest code point, U+10FFFF; shorter ones are padded to four digits, as in
  // U+00E9.
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

}  // namespace user_text
