#include "common/field_line.h"

namespace {

// A damaged header can put line ends or other control bytes into a name; written as they are,
// they would split the line and the reader of the list would see fields that are not there.
char printable(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '_' : c;
}

void appendPrintable(std::string& out, std::string_view text) {
  for (char c : text) out += printable(c);
}

// The number, then spaces up to `width` characters.
void appendNumber(std::string& out, unsigned n, size_t width) {
  char digits[4];
  size_t k = 0;
  do digits[k++] = static_cast<char>('0' + n % 10);
  while ((n /= 10) != 0);
  for (size_t i = k; i > 0; --i) out += digits[i - 1];
  if (k < width) out.append(width - k, ' ');
}

}  // namespace

// Appended in place: the lister writes thousands of these, one buffer for all.
void appendFieldLine(std::string& out, std::string_view alias, std::string_view name, char type,
                     uint8_t length, uint8_t decimals) {
  const size_t start = out.size();
  out += ' ';
  appendPrintable(out, alias);
  out += "->";
  appendPrintable(out, name.substr(0, 10));
  const size_t used = out.size() - start - 1;
  if (used < 10) out.append(10 - used, ' ');
  out += ' ';
  out += printable(type);
  out += ' ';
  appendNumber(out, length, 3);
  out += ' ';
  appendNumber(out, decimals, 3);
}

std::string formatFieldLine(std::string_view alias, std::string_view name, char type,
                            uint8_t length, uint8_t decimals) {
  std::string line;
  appendFieldLine(line, alias, name, type, length, decimals);
  return line;
}
