#pragma once
// Colours of a menu, so callers pass their configured set or a monochrome one.
#include <cstdint>

namespace kit {

struct MenuColours {
  uint8_t normal = 0x70;    // item text
  uint8_t hot = 0x74;       // the hot letter of an item
  uint8_t selected = 0x1F;  // the current item's bar (its hot letter too)
  uint8_t frame = 0x70;     // frame and window
  uint8_t header = 0x70;    // title on the top frame line
  uint8_t disabled = 0x78;  // an item that cannot be chosen

  static constexpr MenuColours monochrome() { return MenuColours{0x70, 0x7F, 0x0F, 0x70, 0x70, 0x70}; }
};

}  // namespace kit
