#pragma once
// Letters of menu keys: a typed letter or Alt+letter, as one upper-case letter.
#include <cstdint>

#include "platform/keys.h"

namespace kit {

// The letter of an Alt+letter key word (scan code of the letter key, 0 low byte), else 0.
inline char altKeyLetter(uint16_t key) {
  if (keys::charOf(key) != 0) return 0;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (keys::alt(c) == key) return c;
  return 0;
}

// The upper-case form of a typed letter or digit, else 0.
inline char typedLetter(uint16_t key) {
  uint8_t ch = keys::charOf(key);
  if (ch >= 'a' && ch <= 'z') return static_cast<char>(ch - 'a' + 'A');
  if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) return static_cast<char>(ch);
  return 0;
}

}  // namespace kit
