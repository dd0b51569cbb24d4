/*
 * Builds complete help files and loose topic texts in memory for tests. ref, lines, text and
 * withEnd make the decompressed bytes; build compresses each topic and lays out header, names,
 * text positions, index and texts in that order. The positions are computed before the texts are
 * appended, so the size formula in build must match what is written ahead of them. Optional fields
 * of the spec override derived header values, which lets a test make a header disagree with its
 * contents.
 */
#pragma once
// Test help files built byte by byte from the file layout, independently of the compiler.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace helptest {

using Bytes = std::vector<uint8_t>;

// build adds no end byte, so a text given without one stays without one. A topic with present
// false keeps its number and name but gets no position or stored text.
struct Topic {
  std::string name;
  Bytes text;  // decompressed, with its end byte
  bool present = true;
};

struct FileSpec {
  uint8_t width = 60;
  uint8_t nameSize = 21;
  std::array<uint8_t, 15> table{' ', 'e', 't', 'a', 'o', 'i', 'n', 's',
                                'r', 'h', 'l', 13,  0,   'c', 'd'};
  std::vector<Topic> topics;        // topic n is topics[n - 1]
  std::vector<uint16_t> index;      // IndexCount entries
  std::optional<uint16_t> biggest;  // default: largest decoded text
  std::optional<uint16_t> highest;  // default: topics.size()
  std::optional<uint16_t> indexCount;
};

// Nibbles: table bytes as their position, everything else as 15 + low + high.
inline Bytes compress(const Bytes& text, const std::array<uint8_t, 15>& table,
                      size_t& decodedSize) {
  std::vector<uint8_t> nib;
  for (uint8_t b : text) {
    int found = -1;
    for (int i = 0; i < 15; ++i)
      if (table[i] == b) {
        found = i;
        break;
      }
    if (found >= 0) {
      nib.push_back(static_cast<uint8_t>(found));
    } else {
      // For example 'b' (0x62), which is not in the default table, becomes the nibbles 15, 2, 6.
      nib.push_back(15);
      nib.push_back(b & 0x0F);
      nib.push_back(b >> 4);
    }
  }
  decodedSize = text.size();
  if (nib.size() % 2) {
    // An odd count cannot fill whole bytes. The extra character is counted in decodedSize, so the
    // derived largest size covers what a decoder produces.
    nib.push_back(0);  // the padding half decodes as table[0]
    ++decodedSize;
  }
  Bytes out;
  for (size_t i = 0; i < nib.size(); i += 2)
    out.push_back(static_cast<uint8_t>(nib[i] | (nib[i + 1] << 4)));
  return out;
}

inline void le16(Bytes& b, uint16_t v) {
  b.push_back(v & 0xFF);
  b.push_back(v >> 8);
}
inline void le32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

inline Bytes build(const FileSpec& s) {
  const uint16_t ht = s.highest.value_or(static_cast<uint16_t>(s.topics.size()));
  std::vector<Bytes> packed;
  size_t biggest = 0;
  for (const Topic& t : s.topics) {
    size_t decoded = 0;
    packed.push_back(compress(t.text, s.table, decoded));
    // Topics marked absent are counted here too.
    biggest = std::max(biggest, decoded);
  }
  Bytes f = {'T', 'P', 'H', '2'};
  le16(f, ht);
  le16(f, s.biggest.value_or(static_cast<uint16_t>(biggest)));
  le16(f, s.indexCount.value_or(static_cast<uint16_t>(s.index.size())));
  f.push_back(s.nameSize);
  f.push_back(s.width);
  f.insert(f.end(), s.table.begin(), s.table.end());
  f.push_back(0);
  for (uint16_t n = 1; n <= ht; ++n) {
    std::string name = n <= s.topics.size() ? s.topics[n - 1].name : "";
    if (s.nameSize == 0) continue;
    Bytes slot(s.nameSize, 0);
    // The first byte of a slot is the length, so a 21-byte slot holds at most 20 characters of the
    // name.
    slot[0] = static_cast<uint8_t>(std::min<size_t>(name.size(), s.nameSize - 1u));
    for (size_t i = 0; i < slot[0]; ++i) slot[1 + i] = static_cast<uint8_t>(name[i]);
    f.insert(f.end(), slot.begin(), slot.end());
  }
  // The header is 28 bytes; each topic adds a name slot, a 6-byte position and size, and a 2-byte
  // index entry. Two topics with 21-byte slots give 28 + 54 + 4 = 86.
  size_t textsAt = 28 + size_t{ht} * (s.nameSize + 6u) + size_t{ht} * 2;
  size_t offset = textsAt;
  for (uint16_t n = 1; n <= ht; ++n) {
    if (n <= s.topics.size() && s.topics[n - 1].present) {
      le32(f, static_cast<uint32_t>(offset));
      le16(f, static_cast<uint16_t>(packed[n - 1].size()));
      offset += packed[n - 1].size();
    } else {
      le32(f, 0xFFFFFFFFu);
      le16(f, 0);
    }
  }
  // The index area has one entry per topic number, padded with zeros, whatever count the header
  // states.
  for (uint16_t n = 1; n <= ht; ++n) le16(f, n <= s.index.size() ? s.index[n - 1] : 0);
  for (size_t n = 0; n < s.topics.size() && n < ht; ++n)
    if (s.topics[n].present) f.insert(f.end(), packed[n].begin(), packed[n].end());
  return f;
}

// Topic text from pieces: plain strings, and bytes for the control codes.
inline Bytes text(std::initializer_list<std::string> parts) {
  Bytes b;
  for (const std::string& p : parts) b.insert(b.end(), p.begin(), p.end());
  return b;
}
inline std::string ref(uint16_t target, const std::string& label) {
  std::string s = "\x04";
  s += static_cast<char>(target & 0xFF);
  s += static_cast<char>(target >> 8);
  return s + "\x05" + label + "\x05";
}
// Every row ends in a line break, the last one included, so n rows hold exactly n breaks.
inline std::string lines(int n, const std::string& prefix = "line ") {
  std::string s;
  for (int i = 1; i <= n; ++i) s += prefix + std::to_string(i) + "\r";
  return s;
}
inline Bytes withEnd(std::string s) {
  Bytes b(s.begin(), s.end());
  b.push_back(0);
  return b;
}

using testkit::ScratchDir;

}  // namespace helptest
