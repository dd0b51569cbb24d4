#pragma once
// The attribute bytes the kit and the programs name rather than spell: background in the high
// nibble, foreground in the low, as the PC's text mode keeps them.
#include <cstdint>

namespace kit::colours {

inline constexpr uint8_t kDosText = 0x07;        // light grey on black: the screen DOS keeps
inline constexpr uint8_t kBrightOnBlack = 0x0F;  // white on black
inline constexpr uint8_t kReverse = 0x70;        // black on light grey
inline constexpr uint8_t kRedOnGrey = 0x74;      // a hot letter on a reverse line
inline constexpr uint8_t kBrightReverse = 0x7F;  // white on light grey
inline constexpr uint8_t kWhiteOnBlue = 0x1F;    // the highlight bar; the designer's canvas
inline constexpr uint8_t kYellowOnBlue = 0x1E;   // the highlight on a marked row
inline constexpr uint8_t kYellowOnRed = 0x4E;    // a field's prompt on the canvas
inline constexpr uint8_t kWhiteOnGreen = 0x2F;   // the designer's marked objects
inline constexpr uint8_t kCyanOnBlue = 0x1B;     // the editor's text
inline constexpr uint8_t kRedOnBlue = 0x1C;      // control characters in the editor's text
inline constexpr uint8_t kBlueOnGrey = 0x71;     // the editor's marked block

}  // namespace kit::colours
