#include "designer/xbase_colour.h"

namespace {

// The BIOS colour order: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 white.
constexpr const char* kLetters[8] = {"N", "B", "G", "BG", "R", "RB", "GR", "W"};

}  // namespace

std::string xbaseColour(uint8_t attr) {
  std::string s = kLetters[attr & 7];
  if (attr & 0x08) s += "+";
  s += "/";
  s += kLetters[(attr >> 4) & 7];
  if (attr & 0x80) s += "*";
  return s;
}

std::string xbaseColourPair(uint8_t attr) {
  const auto inverse = static_cast<uint8_t>(((attr & 0x07) << 4) | ((attr >> 4) & 0x07));
  return xbaseColour(attr) + "," + xbaseColour(inverse);
}
