/*
 * Checks a parsed document, packs its topics and lays out the bytes of the file. The checks come
 * first and collect their errors; with any error in diag, one from the parser included, the
 * function returns false and out stays empty. Topic numbers serve as positions in the tables, so
 * numbers without a topic take up room as well.
 */
#include "tools/helpc/help_writer.h"

#include <algorithm>
#include <map>
#include <string>

#include "common/little_endian.h"

namespace {
// "name:line: " as the parser writes it.
std::string at(const HelpDocument& doc, int line) {
  return doc.sourceName + ":" + std::to_string(line) + ": ";
}
}  // namespace

bool writeHelpFile(const HelpDocument& doc, std::vector<uint8_t>& out, Diagnostics& diag,
                   HelpFileStats* stats) {
  out.clear();
  // Ordered by number: the last key gives the highest topic.
  std::map<int, const SourceTopic*> byNumber;
  size_t longestName = 0;
  for (const SourceTopic& t : doc.topics) {
    byNumber[t.number] = &t;
    longestName = std::max(longestName, t.name.size());
  }
  for (const SourceReference& r : doc.references)
    if (!byNumber.count(r.target))
      diag.errors.push_back(at(doc, r.line) + "topic " + std::to_string(r.target) + " does not exist");

  const int highest = byNumber.empty() ? 0 : byNumber.rbegin()->first;
  int nameSize = doc.nameSize;
  // A slot is a length byte and the name, so a longest name of 12 needs 13. Without any names the
  // size is 0 and there is no name table.
  if (nameSize < 0) nameSize = longestName == 0 ? 0 : static_cast<int>(std::min<size_t>(longestName + 1, 74));
  for (const SourceTopic& t : doc.topics)
    if (nameSize > 0 && t.name.size() > static_cast<size_t>(nameSize - 1))
      diag.warnings.push_back(at(doc, t.line) + "name cut to " + std::to_string(nameSize - 1) + " characters");
  // The index list has exactly one place per topic number, so it cannot hold more entries than the
  // highest number.
  if (doc.index.size() > static_cast<size_t>(highest))
    diag.errors.push_back(doc.sourceName + ": the index has more entries than there are topic numbers");

  std::vector<std::vector<uint8_t>> texts;
  for (const SourceTopic& t : doc.topics) texts.push_back(t.text);
  const CharTable table = chooseCharTable(texts);
  std::map<int, PackedTopic> packed;
  size_t biggest = 0, textBytes = 0, packedBytes = 0;
  for (const SourceTopic& t : doc.topics) {
    PackedTopic p = packTopic(t.text, table);
    // The size fields have 16 bits; a larger value would be cut off when written.
    if (p.bytes.size() > 0xFFFF || p.decodedSize > 0xFFFF)
      diag.errors.push_back(at(doc, t.line) + "topic " + std::to_string(t.number) + " is too large");
    biggest = std::max(biggest, p.decodedSize);
    textBytes += t.text.size();
    packedBytes += p.bytes.size();
    packed[t.number] = std::move(p);
  }
  if (!diag.errors.empty()) return false;

  ByteWriter w;
  w.raw(reinterpret_cast<const uint8_t*>("TPH2"), 4);
  w.u16(static_cast<uint16_t>(highest));
  w.u16(static_cast<uint16_t>(biggest));
  w.u16(static_cast<uint16_t>(doc.index.size()));
  w.u8(static_cast<uint8_t>(nameSize));
  w.u8(static_cast<uint8_t>(doc.width));
  w.raw(table.data(), table.size());
  // Ends the header at 28 bytes.
  w.u8(0);
  for (int n = 1; n <= highest && nameSize > 0; ++n) {
    auto it = byNumber.find(n);
    std::string name = it == byNumber.end() ? std::string() : it->second->name;
    // Length byte, name and zeros together fill nameSize bytes: with 4, "Longer" is stored as 3
    // and "Lon".
    name.resize(std::min<size_t>(name.size(), static_cast<size_t>(nameSize - 1)));
    w.u8(static_cast<uint8_t>(name.size()));
    w.raw(reinterpret_cast<const uint8_t*>(name.data()), name.size());
    w.zeros(static_cast<size_t>(nameSize - 1) - name.size());
  }
  // Each number takes 6 bytes in the directory and 2 in the index list. With 5 numbers and a name
  // size of 13 the texts start at 28 + 65 + 40 = 133.
  const size_t textsAt = w.size() + static_cast<size_t>(highest) * 8;
  size_t offset = textsAt;
  for (int n = 1; n <= highest; ++n) {
    auto it = packed.find(n);
    if (it == packed.end()) {
      // A number without a topic gets an offset of all ones and size 0.
      w.u16(0xFFFF);
      w.u16(0xFFFF);
      w.u16(0);
      continue;
    }
    w.u16(static_cast<uint16_t>(offset & 0xFFFF));
    w.u16(static_cast<uint16_t>(offset >> 16));
    w.u16(static_cast<uint16_t>(it->second.bytes.size()));
    // Offsets add up in the order of the packed map; the texts must be written in that same order
    // below.
    offset += it->second.bytes.size();
  }
  // Places after the last index entry are filled with 0.
  for (int i = 0; i < highest; ++i) w.u16(i < static_cast<int>(doc.index.size()) ? doc.index[i] : 0);
  for (const auto& [n, p] : packed) w.raw(p.bytes.data(), p.bytes.size());
  out = std::move(w.bytes);
  if (stats) *stats = HelpFileStats{highest, static_cast<int>(biggest), nameSize, textBytes, packedBytes, table};
  return true;
}
