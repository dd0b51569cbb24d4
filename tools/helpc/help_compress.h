#pragma once
// Packing topic texts into the help file's nibble code: the 15 bytes of the character table
// take one nibble, any other byte three (15, low half, high half).
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

using CharTable = std::array<uint8_t, 15>;

// The 15 most frequent bytes of all texts, most frequent first (ties: the lower byte first);
// bytes that never occur fill the table when fewer than 15 differ.
CharTable chooseCharTable(const std::vector<std::vector<uint8_t>>& texts);

struct PackedTopic {
  std::vector<uint8_t> bytes;
  size_t decodedSize = 0;  // what the reader decodes, the padding half of the last byte included
};

PackedTopic packTopic(const std::vector<uint8_t>& text, const CharTable& table);
