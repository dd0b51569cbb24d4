#pragma once
// Control bytes of a decompressed help topic.
#include <cstdint>

namespace help_byte {
constexpr uint8_t End = 0;
constexpr uint8_t Style1 = 1, Style2 = 2, Style3 = 3;
constexpr uint8_t XrefStart = 4;  // then the target topic, low byte first
constexpr uint8_t XrefText = 5;   // opens and closes the reference text
constexpr uint8_t PageBreak = 12;
constexpr uint8_t LineBreak = 13;
}  // namespace help_byte
