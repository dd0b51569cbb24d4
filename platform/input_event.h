#pragma once
#include <cstdint>

// One thing the terminal (or a test script) delivered.
struct InputEvent {
  // Unmapped: a typed character CP437 has no byte for.
  enum class Kind : uint8_t { Key, Mouse, Resize, Unmapped };
  Kind kind = Kind::Key;
  uint16_t key = 0;         // Key: the BIOS key word
  char32_t codePoint = 0;   // Unmapped: the character
  int column = 1, row = 1;  // Mouse: 1-based cell position
  uint8_t buttons = 0;      // Mouse: buttons held after the event (1 left, 2 right, 4 middle)
  bool shift = false;       // Key: Shift was held (a PC gives Shift-arrows the plain word)

  static InputEvent keyWord(uint16_t k) {
    InputEvent e;
    e.kind = Kind::Key;
    e.key = k;
    return e;
  }
  static InputEvent shiftedKey(uint16_t k) {
    InputEvent e = keyWord(k);
    e.shift = true;
    return e;
  }
  static InputEvent mouse(int col, int row, uint8_t buttons) {
    InputEvent e;
    e.kind = Kind::Mouse;
    e.column = col;
    e.row = row;
    e.buttons = buttons;
    return e;
  }
  static InputEvent resize() {
    InputEvent e;
    e.kind = Kind::Resize;
    return e;
  }
  static InputEvent unmapped(char32_t cp) {
    InputEvent e;
    e.kind = Kind::Unmapped;
    e.codePoint = cp;
    return e;
  }
};
