#pragma once
// The six attributes of a pick list, in the order the setup file keeps them.
#include <cstdint>

#include "platform/kit/colours.h"

namespace kit {

struct PickListColours {
  uint8_t item = colours::kReverse;                // 1: an item
  uint8_t window = colours::kReverse;              // 2: window, frame, header and scroll bar
  uint8_t spare = colours::kReverse;               // 3: not used by the list
  uint8_t current = colours::kWhiteOnBlue;         // 4: the highlighted item
  uint8_t marked = colours::kRedOnGrey;            // 5: a marked item
  uint8_t currentMarked = colours::kYellowOnBlue;  // 6: the highlighted item when marked

  static constexpr PickListColours fromBytes(const uint8_t (&b)[6]) {
    return PickListColours{b[0], b[1], b[2], b[3], b[4], b[5]};
  }
  // The fixed set for monochrome displays.
  static constexpr PickListColours monochrome() {
    using namespace colours;
    return PickListColours{kReverse,       kBrightReverse, kBrightReverse,
                           kBrightReverse, kDosText,       kBrightOnBlack};
  }
};

// The highlighted row must stand out by its background, not by its text colour alone (the
// monochrome set puts 0x7F over rows of 0x70): where both share a background, the row is
// shown in reverse, keeping the highlight's bright text.
constexpr uint8_t distinctHighlight(uint8_t highlighted, uint8_t plain) {
  if ((highlighted & 0x70) != (plain & 0x70)) return highlighted;
  return static_cast<uint8_t>(((plain & 0x07) << 4) | ((plain >> 4) & 0x07) | (highlighted & 0x08));
}

// A list row's colour: marked or not, highlighted or not.
constexpr uint8_t listRowColour(const PickListColours& c, bool marked, bool current) {
  const uint8_t plain = marked ? c.marked : c.item;
  return current ? distinctHighlight(marked ? c.currentMarked : c.current, plain) : plain;
}

}  // namespace kit
