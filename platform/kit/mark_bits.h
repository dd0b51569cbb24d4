#pragma once
// Marks of a list kept as bits: mark n is bit n mod 8 of byte n div 8. The kit's pick list
// keeps its own so; the designer's keeps them in the caller's bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

inline void setMarkBit(std::vector<uint8_t>& bits, int n, bool on) {
  if (n < 0) return;
  const size_t byte = static_cast<size_t>(n) / 8;
  if (byte >= bits.size()) bits.resize(byte + 1, 0);
  const uint8_t mask = static_cast<uint8_t>(1u << (n % 8));
  if (on) bits[byte] |= mask;
  else bits[byte] &= static_cast<uint8_t>(~mask);
}

inline bool markBit(const std::vector<uint8_t>& bits, int n) {
  if (n < 0) return false;
  const size_t byte = static_cast<size_t>(n) / 8;
  return byte < bits.size() && ((bits[byte] >> (n % 8)) & 1);
}

}  // namespace kit
