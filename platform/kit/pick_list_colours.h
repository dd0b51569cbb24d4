#pragma once
// The six attributes of a pick list, in the order the setup file keeps them.
#include <cstdint>

namespace kit {

struct PickListColours {
  uint8_t item = 0x70;           // 1: an item
  uint8_t window = 0x70;         // 2: window, frame, header and scroll bar
  uint8_t spare = 0x70;          // 3: not used by the list
  uint8_t current = 0x1F;        // 4: the highlighted item
  uint8_t marked = 0x74;         // 5: a marked item
  uint8_t currentMarked = 0x1E;  // 6: the highlighted item when marked

  static constexpr PickListColours fromBytes(const uint8_t (&b)[6]) {
    return PickListColours{b[0], b[1], b[2], b[3], b[4], b[5]};
  }
  // The fixed set for monochrome displays.
  static constexpr PickListColours monochrome() { return PickListColours{0x70, 0x7F, 0x7F, 0x7F, 0x07, 0x0F}; }
};

// The highlighted row must stand out by its background, not by its text colour alone (the
// monochrome set puts 0x7F over rows of 0x70): where both share a background, the row is
// shown in reverse, keeping the highlight's bright text.
constexpr uint8_t distinctHighlight(uint8_t highlighted, uint8_t plain) {
  if ((highlighted & 0x70) != (plain & 0x70)) return highlighted;
  return static_cast<uint8_t>(((plain & 0x07) << 4) | ((plain >> 4) & 0x07) | (highlighted & 0x08));
}

}  // namespace kit
