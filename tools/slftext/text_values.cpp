/*
 * Turns single field values into text and back. formatValue and parseValue switch over the same
 * field types and have to stay each other's inverse, because a file must come back byte for byte.
 * What the writer shortens, such as trailing zeros, the parser restores by starting from a zeroed
 * field. The parsers read from the front of rest and leave anything behind the value for the
 * caller to judge.
 */
#include "tools/slftext/text_values.h"

#include <cctype>

#include "common/little_endian.h"

namespace {

const char kHexDigits[] = "0123456789abcdef";

// Gives -1 for a character that is no hex digit. Upper case is accepted too, although the writer
// prints lower case.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// rest and value change only on success.
bool parseNumber(std::string_view& rest, long lo, long hi, long& value, std::string& error) {
  size_t i = 0;
  bool negative = false;
  if (i < rest.size() && rest[i] == '-') negative = true, ++i;
  size_t digitsStart = i;
  long v = 0;
  while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i]))) {
    // Stops growing once v has seven digits, so a long run of digits cannot overflow: 99999999999
    // ends as 9999999, still beyond the ranges asked for in this file. The remaining digits are
    // still consumed.
    if (v < 1000000) v = v * 10 + (rest[i] - '0');
    ++i;
  }
  // Also catches a minus sign with nothing behind it.
  if (i == digitsStart) {
    error = "a number is expected";
    return false;
  }
  v = negative ? -v : v;
  if (v < lo || v > hi) {
    error =
        std::to_string(v) + " is out of range " + std::to_string(lo) + " to " + std::to_string(hi);
    return false;
  }
  value = v;
  rest.remove_prefix(i);
  return true;
}

// Appends the decoded bytes to text and moves rest past the closing quote; on failure rest stays
// where it was.
bool parseQuoted(std::string_view& rest, std::vector<uint8_t>& text, std::string& error) {
  if (rest.empty() || rest[0] != '"') {
    error = "a quoted text is expected";
    return false;
  }
  size_t i = 1;
  for (;;) {
    if (i >= rest.size()) {
      error = "the quoted text has no closing quote";
      return false;
    }
    char c = rest[i];
    if (c == '"') break;
    if (c == '\\') {
      if (i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) {
        text.push_back(static_cast<uint8_t>(rest[i + 1]));
        i += 2;
        continue;
      }
      // Both digits must lie within the text: \xc4 gives 12 * 16 + 4 = 196.
      if (i + 3 < rest.size() && rest[i + 1] == 'x' && hexValue(rest[i + 2]) >= 0 &&
          hexValue(rest[i + 3]) >= 0) {
        text.push_back(static_cast<uint8_t>(hexValue(rest[i + 2]) * 16 + hexValue(rest[i + 3])));
        i += 4;
        continue;
      }
      error = "unknown escape in the quoted text (\\\", \\\\ and \\xHH are known)";
      return false;
    }
    // Other bytes are taken as they stand, so characters beyond ASCII need no escape when typed
    // in.
    text.push_back(static_cast<uint8_t>(c));
    ++i;
  }
  rest.remove_prefix(i + 1);
  return true;
}

}  // namespace

// With trimZeros, the bytes 01 00 02 00 00 become "010002" and an all-zero range becomes an empty
// string.
std::string hexText(const uint8_t* p, size_t n, bool trimZeros) {
  if (trimZeros)
    while (n > 0 && p[n - 1] == 0) --n;
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += kHexDigits[p[i] >> 4];
    s += kHexDigits[p[i] & 15];
  }
  return s;
}

std::string quoted(const uint8_t* p, size_t n) {
  std::string s = "\"";
  for (size_t i = 0; i < n; ++i) {
    uint8_t c = p[i];
    if (c == '"' || c == '\\') {
      s += '\\';
      s += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      s += static_cast<char>(c);
    } else {
      s += "\\x";
      s += kHexDigits[c >> 4];
      s += kHexDigits[c & 15];
    }
  }
  return s + "\"";
}

std::string formatValue(const FieldSchema& f, const uint8_t* p) {
  switch (f.type) {
    case FieldType::U8: return std::to_string(p[0]);
    case FieldType::U16: return std::to_string(getLE16(p));
    // The cast brings back the sign: 0xFFFF prints as -1.
    case FieldType::I16: return std::to_string(static_cast<int16_t>(getLE16(p)));
    case FieldType::Char: return quoted(p, 1);
    case FieldType::Bytes: {
      // Only zeros at the end are dropped: 1 0 2 0 prints as "1 0 2", and the parser pads it
      // again.
      int n = f.size;
      while (n > 0 && p[n - 1] == 0) --n;
      std::string s;
      for (int i = 0; i < n; ++i) s += (i ? " " : "") + std::to_string(p[i]);
      return s;
    }
    case FieldType::Hex: return hexText(p, static_cast<size_t>(f.size), true);
    case FieldType::PStr: {
      const int capacity = f.size - 1;
      // A length byte larger than the room behind it describes no valid text, so the whole field
      // is printed as hex after '@'.
      if (p[0] > capacity) return "@" + hexText(p, static_cast<size_t>(f.size));
      std::string s = quoted(p + 1, p[0]);
      // Bytes left behind the text's end are kept after a '+'. A 9-byte field holding 02 'A' 'B'
      // 00 07 and zeros prints as "AB"+0007.
      std::string unused = hexText(p + 1 + p[0], static_cast<size_t>(capacity - p[0]), true);
      if (!unused.empty()) s += "+" + unused;
      return s;
    }
  }
  return {};
}

bool parseHex(std::string_view& rest, size_t maxBytes, std::vector<uint8_t>& out,
              std::string& error) {
  // Takes the longest run of hex digits and appends its bytes to out. An odd count is refused,
  // since the last digit would be half a byte.
  size_t i = 0;
  while (i < rest.size() && hexValue(rest[i]) >= 0) ++i;
  if (i % 2 != 0) {
    error = "hex bytes need two digits each";
    return false;
  }
  if (i / 2 > maxBytes) {
    error = std::to_string(i / 2) + " bytes where " + std::to_string(maxBytes) + " fit";
    return false;
  }
  for (size_t k = 0; k < i; k += 2)
    out.push_back(static_cast<uint8_t>(hexValue(rest[k]) * 16 + hexValue(rest[k + 1])));
  rest.remove_prefix(i);
  return true;
}

bool parseValue(const FieldSchema& f, std::string_view& rest, std::vector<uint8_t>& out,
                std::string& error) {
  // The zeros are the padding for lists, hex runs and texts shorter than the field.
  out.assign(static_cast<size_t>(f.size), 0);
  if (!rest.empty() && rest[0] == '@') {  // every byte of the field as it stands
    rest.remove_prefix(1);
    std::vector<uint8_t> raw;
    if (!parseHex(rest, out.size(), raw, error)) return false;
    // Unlike plain hex, the '@' form is never padded: too few bytes are an error.
    if (raw.size() != out.size()) {
      error = "@ takes all " + std::to_string(out.size()) + " bytes of " + f.name;
      return false;
    }
    out = raw;
    return true;
  }
  long v = 0;
  switch (f.type) {
    case FieldType::U8:
      if (!parseNumber(rest, 0, 255, v, error)) return false;
      out[0] = static_cast<uint8_t>(v);
      return true;
    case FieldType::U16:
    case FieldType::I16:
      if (!parseNumber(rest, f.type == FieldType::U16 ? 0 : -32768,
                       f.type == FieldType::U16 ? 65535 : 32767, v, error))
        return false;
      // The mask turns a negative number into its two's complement: -1 is stored as FF FF.
      putLE16(out.data(), static_cast<uint16_t>(v & 0xFFFF));
      return true;
    case FieldType::Char: {
      std::vector<uint8_t> text;
      if (!parseQuoted(rest, text, error)) return false;
      // Counted after the escapes are decoded, so "\x00" is one character.
      if (text.size() != 1) {
        error = "one character is expected";
        return false;
      }
      out[0] = text[0];
      return true;
    }
    case FieldType::Bytes: {
      size_t n = 0;
      // Reads numbers as long as a digit follows the blanks. Blanks before anything else stay in
      // rest, so the next name of a record line is still separated from the list. No number at all
      // leaves the field zero.
      for (;;) {
        size_t spaces = 0;
        while (spaces < rest.size() && rest[spaces] == ' ') ++spaces;
        if (spaces >= rest.size() || !std::isdigit(static_cast<unsigned char>(rest[spaces]))) break;
        if (n > 0 && spaces == 0) break;
        rest.remove_prefix(spaces);
        // Tested before the number is read: a ninth value for an 8-byte list fails here and is not
        // written past the end.
        if (n >= out.size()) {
          error = "more than " + std::to_string(out.size()) + " numbers";
          return false;
        }
        if (!parseNumber(rest, 0, 255, v, error)) return false;
        out[n++] = static_cast<uint8_t>(v);
      }
      return true;
    }
    case FieldType::Hex: {
      std::vector<uint8_t> raw;
      if (!parseHex(rest, out.size(), raw, error)) return false;
      std::copy(raw.begin(), raw.end(), out.begin());
      return true;
    }
    case FieldType::PStr: {
      std::vector<uint8_t> text;
      if (!parseQuoted(rest, text, error)) return false;
      // The first byte holds the length, so a 9-byte field takes 8 characters.
      const size_t capacity = out.size() - 1;
      if (text.size() > capacity) {
        error = "the text is longer than " + std::to_string(capacity) + " characters";
        return false;
      }
      out[0] = static_cast<uint8_t>(text.size());
      std::copy(text.begin(), text.end(), out.begin() + 1);
      if (!rest.empty() && rest[0] == '+') {
        rest.remove_prefix(1);
        std::vector<uint8_t> unused;
        // Only the room behind the text is left: with "AB" in a 9-byte field, at most 6 more bytes
        // fit.
        if (!parseHex(rest, capacity - text.size(), unused, error)) return false;
        std::copy(unused.begin(), unused.end(), out.begin() + 1 + static_cast<long>(text.size()));
      }
      return true;
    }
  }
  return false;
}
