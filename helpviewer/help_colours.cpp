/*
 * Starts from the default colours and replaces an entry only when its three-digit field is
 * complete and at most 255.
 */
#include "helpviewer/help_colours.h"

#include <cctype>

HelpColours defaultHelpColours() {
  return {0x5E, 0x70, 0x4F, 0x2E, 0x13, 0x71, 0x6E, 0x34};
}

namespace {
bool field(const std::string& p, size_t n, uint8_t& value) {
  // Fields count from 1: field 2 starts at index 3 and needs a text of at least 6 characters.
  // value is written only on success.
  size_t start = (n - 1) * 3;
  if (start + 3 > p.size()) return false;
  int v = 0;
  for (size_t i = start; i < start + 3; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(p[i]))) return false;
    v = v * 10 + (p[i] - '0');
  }
  if (v > 255) return false;
  value = static_cast<uint8_t>(v);
  return true;
}
}  // namespace

HelpColours helpColoursFrom(const std::string& parameter) {
  HelpColours c = defaultHelpColours();
  if (parameter.empty()) return c;
  uint8_t v;
  if (field(parameter, 1, v)) c[help_colour::Frame] = c[help_colour::Title] = v;
  if (field(parameter, 2, v)) c[help_colour::Text] = v;
  if (field(parameter, 3, v)) c[help_colour::Style1] = v;
  if (field(parameter, 4, v)) c[help_colour::SelectedXref] = v;
  return c;
}
