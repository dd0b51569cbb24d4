#include "common/field_line.h"

#include "common/text_helpers.h"

namespace {

// A damaged header can put line ends or other control bytes into a name; written as they are,
// they would split the line and the reader of the list would see fields that are not there.
std::string printable(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
  return out;
}

}  // namespace

std::string formatFieldLine(std::string_view alias, std::string_view name, char type,
                            uint8_t length, uint8_t decimals) {
  const std::string s = printable(alias) + "->" + printable(name.substr(0, 10));
  return " " + padRight(s, 10) + " " + printable(std::string_view(&type, 1)) + " " +
         padRight(std::to_string(length), 3) + " " +
         padRight(std::to_string(decimals), 3);
}
