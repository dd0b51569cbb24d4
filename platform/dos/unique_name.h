#pragma once
// Scratch names: a prefix and six letters or digits drawn from a number (random on disk, a
// counter in the memory store), as mkstemp makes them.
#include <cstdint>
#include <string>

inline std::string uniqueName(const std::string& prefix, uint64_t n) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = prefix;
  for (int i = 0; i < 6; ++i, n /= 62) name += kLetters[n % 62];
  return name;
}
