#pragma once
// Which BIOS key word a key with modifiers gives on a PC. Used by the input decoder.
#include <cstdint>
#include <optional>

namespace key_mapping {

// Modifier bits as xterm encodes them (parameter value minus 1); meta counts as Alt.
namespace mods {
constexpr uint8_t Shift = 1, Alt = 2, Ctrl = 4, Meta = 8;
}

enum class Named : uint8_t {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PgUp,
  PgDn,
  Ins,
  Del,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

// Alt before Ctrl before Shift, as the BIOS checks them.
uint16_t namedKey(Named key, uint8_t modifiers);
inline Named functionKey(int n) {
  return static_cast<Named>(static_cast<int>(Named::F1) + n - 1);
}

// A character key (a Unicode code point) with modifiers, as modifyOtherKeys and the kitty
// protocol report it; nothing when a PC has no word for it.
std::optional<uint16_t> characterKey(char32_t code, uint8_t modifiers);

// Esc followed quickly by this byte: Alt+letter, Alt+digit as F1-F10, and the Alt forms
// of Backspace, Enter, Tab and the punctuation keys; nothing for other bytes.
std::optional<uint16_t> escPrefixed(uint8_t byte);

// A single control byte or printable ASCII character as typed.
uint16_t controlOrAscii(uint8_t byte, bool backspaceSendsDel);

}  // namespace key_mapping
