#pragma once
// Topic texts are stored as 4-bit values: 0..14 stand for the 15 most frequent bytes of the
// file, 15 introduces a literal byte given as two more nibbles (low half first).
#include <array>
#include <cstddef>
#include <cstdint>

using HelpCharTable = std::array<uint8_t, 15>;

struct DecompressResult {
  size_t size = 0;        // bytes written to the output
  bool overflow = false;  // more text than the output could hold; the rest was dropped
};

// Decodes every nibble of `in` (low nibble of each byte first) into `out`, never writing
// more than `capacity` bytes. A literal cut off by the end of the input is dropped: it can
// only be the padding half of the last byte.
DecompressResult decompressTopic(const uint8_t* in, size_t inSize, const HelpCharTable& table,
                                 uint8_t* out, size_t capacity);
