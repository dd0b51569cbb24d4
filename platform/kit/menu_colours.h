#pragma once
// Colours of a menu, so callers pass their configured set or a monochrome one.
#include <cstdint>

#include "platform/kit/colours.h"

namespace kit {

struct MenuColours {
  uint8_t normal = colours::kReverse;        // item text
  uint8_t hot = colours::kRedOnGrey;         // the hot letter of an item
  uint8_t selected = colours::kWhiteOnBlue;  // the current item's bar (its hot letter too)
  uint8_t frame = colours::kReverse;         // frame and window
  uint8_t header = colours::kReverse;        // title on the top frame line
  uint8_t disabled = 0x78;                   // an item that cannot be chosen: dark grey on grey

  static constexpr MenuColours monochrome() {
    using namespace colours;
    return MenuColours{kReverse, kBrightReverse, kBrightOnBlack, kReverse, kReverse, kReverse};
  }
};

}  // namespace kit
