/*
 * Builds the character table from byte counts over all texts, then packs a text into nibbles, two
 * to a byte, using the positions in that table as codes.
 */
#include "tools/helpc/help_compress.h"

#include <algorithm>

CharTable chooseCharTable(const std::vector<std::vector<uint8_t>>& texts) {
  std::array<size_t, 256> counts{};
  for (const auto& t : texts)
    for (uint8_t b : t) ++counts[b];
  std::array<int, 256> order{};
  for (int i = 0; i < 256; ++i) order[i] = i;
  // The order starts ascending, so a stable sort leaves equal counts with the lower byte first.
  std::stable_sort(order.begin(), order.end(),
                   [&counts](int a, int b) { return counts[a] > counts[b]; });
  CharTable table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(order[i]);
  return table;
}

PackedTopic packTopic(const std::vector<uint8_t>& text, const CharTable& table) {
  std::array<int, 256> code{};
  code.fill(-1);
  // Runs downwards so that a byte listed twice gets its lowest position.
  for (int i = static_cast<int>(table.size()) - 1; i >= 0; --i) code[table[i]] = i;
  std::vector<uint8_t> nibbles;
  nibbles.reserve(text.size() * 2);
  for (uint8_t b : text) {
    if (code[b] >= 0) {
      nibbles.push_back(static_cast<uint8_t>(code[b]));
    } else {
      nibbles.push_back(15);
      nibbles.push_back(b & 0x0F);
      nibbles.push_back(b >> 4);
    }
  }
  PackedTopic p;
  p.decodedSize = text.size();
  // An odd count needs a filler: one byte 0x41 outside the table gives 15, 1, 4, 0, packed as 1F
  // 04, with decodedSize 2.
  if (nibbles.size() % 2 != 0) {
    nibbles.push_back(0);  // decodes as table[0] after the end byte, where nobody looks
    ++p.decodedSize;
  }
  p.bytes.reserve(nibbles.size() / 2);
  for (size_t i = 0; i < nibbles.size(); i += 2)
    p.bytes.push_back(static_cast<uint8_t>(nibbles[i] | (nibbles[i + 1] << 4)));
  return p;
}
