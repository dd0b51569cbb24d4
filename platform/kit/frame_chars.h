#pragma once
// The eight characters a window frame is drawn with (CP437 bytes).
#include <cstdint>

namespace kit {

struct FrameChars {
  uint8_t topLeft = 0xDA, bottomLeft = 0xC0, topRight = 0xBF, bottomRight = 0xD9;
  uint8_t top = 0xC4, bottom = 0xC4, left = 0xB3, right = 0xB3;

  // The six-character form dialogs use: upper left, lower left, upper right, lower right,
  // horizontal, vertical.
  static constexpr FrameChars fromSix(uint8_t ul, uint8_t ll, uint8_t ur, uint8_t lr,
                                      uint8_t horizontal, uint8_t vertical) {
    return FrameChars{ul, ll, ur, lr, horizontal, horizontal, vertical, vertical};
  }
  static constexpr FrameChars singleLine() { return fromSix(0xDA, 0xC0, 0xBF, 0xD9, 0xC4, 0xB3); }
  static constexpr FrameChars doubleLine() { return fromSix(0xC9, 0xC8, 0xBB, 0xBC, 0xCD, 0xBA); }

  bool operator==(const FrameChars&) const = default;
};

}  // namespace kit
