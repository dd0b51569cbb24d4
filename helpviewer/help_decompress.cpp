/*
 * Expands a packed topic nibble by nibble into the caller's buffer, stopping at the end of the
 * input, at a cut-off literal or at a full buffer.
 */
#include "helpviewer/help_decompress.h"

DecompressResult decompressTopic(const uint8_t* in, size_t inSize, const HelpCharTable& table,
                                 uint8_t* out, size_t capacity) {
  DecompressResult r;
  const size_t nibbles = inSize * 2;
  auto nibble = [in](size_t i) -> uint8_t {
    uint8_t b = in[i / 2];
    return (i % 2 == 0) ? (b & 0x0F) : (b >> 4);
  };
  size_t i = 0;
  while (i < nibbles) {
    uint8_t n = nibble(i++);
    uint8_t byte;
    if (n < 15) {
      byte = table[n];
    } else {
      if (i + 2 > nibbles) break;
      uint8_t lo = nibble(i++);
      uint8_t hi = nibble(i++);
      byte = static_cast<uint8_t>(lo | (hi << 4));
    }
    // Tested only once a further byte is decoded, so output that fills the buffer exactly is no
    // overflow.
    if (r.size >= capacity) {
      r.overflow = true;
      break;
    }
    out[r.size++] = byte;
  }
  return r;
}
