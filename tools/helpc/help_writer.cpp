/*
 * Checks a parsed help document and turns it into the bytes of a help file. writeHelpFile maps
 * numbers to topics, checks references, names and index, packs the texts, and lays out the file
 * when no error has been recorded. Checking and packing both run before that decision, so one call
 * reports the problems of both. The topic maps are ordered by number, which the offset table and
 * the packed texts rely on to agree.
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

namespace {

using TopicsByNumber = std::map<int, const SourceTopic*>;

// Every topic packed with the one character table, and the sizes the header and the
// statistics need.
struct PackedTopics {
  CharTable table{};
  std::map<int, PackedTopic> byNumber;
  size_t biggest = 0, textBytes = 0, packedBytes = 0;
};

// References and index against the topics there are; returns the size of a name slot
// (its length byte included), warning of each name cut to it.
int checkTopics(const HelpDocument& doc, const TopicsByNumber& byNumber, Diagnostics& diag) {
  size_t longestName = 0;
  for (const SourceTopic& t : doc.topics) longestName = std::max(longestName, t.name.size());
  for (const SourceReference& r : doc.references)
    if (!byNumber.count(r.target))
      diag.errors.push_back(at(doc, r.line) + "topic " + std::to_string(r.target) +
                            " does not exist");

  const int highest = byNumber.empty() ? 0 : byNumber.rbegin()->first;
  int nameSize = doc.nameSize;
  // A negative nameSize asks for a fitted slot: the longest name plus its length byte, at most 74,
  // so a longest name of 12 characters gives 13. Without any names the size is 0 and the file has
  // no name slots.
  if (nameSize < 0)
    nameSize = longestName == 0 ? 0 : static_cast<int>(std::min<size_t>(longestName + 1, 74));
  for (const SourceTopic& t : doc.topics)
    if (nameSize > 0 && t.name.size() > static_cast<size_t>(nameSize - 1))
      diag.warnings.push_back(at(doc, t.line) + "name cut to " + std::to_string(nameSize - 1) +
                              " characters");
  // The file holds one index word per topic number, so a longer list would not fit.
  if (doc.index.size() > static_cast<size_t>(highest))
    diag.errors.push_back(doc.sourceName +
                          ": the index has more entries than there are topic numbers");
  return nameSize;
}

PackedTopics packTopics(const HelpDocument& doc, Diagnostics& diag) {
  PackedTopics out;
  std::vector<std::vector<uint8_t>> texts;
  for (const SourceTopic& t : doc.topics) texts.push_back(t.text);
  // The table is chosen from all the texts together, so this has to come before the first topic is
  // packed.
  out.table = chooseCharTable(texts);
  for (const SourceTopic& t : doc.topics) {
    PackedTopic p = packTopic(t.text, out.table);
    // Both sizes go into 16-bit fields: the packed one into the offset table, the largest decoded
    // one into the header.
    if (p.bytes.size() > 0xFFFF || p.decodedSize > 0xFFFF)
      diag.errors.push_back(at(doc, t.line) + "topic " + std::to_string(t.number) +
                            " is too large");
    out.biggest = std::max(out.biggest, p.decodedSize);
    out.textBytes += t.text.size();
    out.packedBytes += p.bytes.size();
    out.byNumber[t.number] = std::move(p);
  }
  return out;
}

// Header, character table, name slots, the offset table, the index and the packed texts.
std::vector<uint8_t> fileBytes(const HelpDocument& doc, const TopicsByNumber& byNumber,
                               const PackedTopics& packed, int highest, int nameSize) {
  ByteWriter w;
  w.raw(reinterpret_cast<const uint8_t*>("TPH2"), 4);
  w.u16(static_cast<uint16_t>(highest));
  w.u16(static_cast<uint16_t>(packed.biggest));
  w.u16(static_cast<uint16_t>(doc.index.size()));
  w.u8(static_cast<uint8_t>(nameSize));
  w.u8(static_cast<uint8_t>(doc.width));
  w.raw(packed.table.data(), packed.table.size());
  w.u8(0);
  // Gaps get a slot too, with length 0, so the place of a name follows from its number alone.
  for (int n = 1; n <= highest && nameSize > 0; ++n) {
    auto it = byNumber.find(n);
    std::string name = it == byNumber.end() ? std::string() : it->second->name;
    name.resize(std::min<size_t>(name.size(), static_cast<size_t>(nameSize - 1)));
    w.u8(static_cast<uint8_t>(name.size()));
    w.raw(reinterpret_cast<const uint8_t*>(name.data()), name.size());
    w.zeros(static_cast<size_t>(nameSize - 1) - name.size());
  }
  // Eight bytes per number lie between here and the texts: three words in the offset table and one
  // in the index. With highest 5 that is 40 bytes. Offsets count from the start of the file.
  const size_t textsAt = w.size() + static_cast<size_t>(highest) * 8;
  size_t offset = textsAt;
  for (int n = 1; n <= highest; ++n) {
    auto it = packed.byNumber.find(n);
    if (it == packed.byNumber.end()) {
      w.u16(0xFFFF);
      w.u16(0xFFFF);
      w.u16(0);
      continue;
    }
    w.u16(static_cast<uint16_t>(offset & 0xFFFF));
    w.u16(static_cast<uint16_t>(offset >> 16));
    w.u16(static_cast<uint16_t>(it->second.bytes.size()));
    offset += it->second.bytes.size();
  }
  for (int i = 0; i < highest; ++i)
    w.u16(i < static_cast<int>(doc.index.size()) ? doc.index[i] : 0);
  // The same ascending order as in the offset loop; any other would put the texts where the
  // offsets do not point.
  for (const auto& [n, p] : packed.byNumber) w.raw(p.bytes.data(), p.bytes.size());
  return std::move(w.bytes);
}

}  // namespace

bool writeHelpFile(const HelpDocument& doc, std::vector<uint8_t>& out, Diagnostics& diag,
                   HelpFileStats* stats) {
  out.clear();
  TopicsByNumber byNumber;
  for (const SourceTopic& t : doc.topics) byNumber[t.number] = &t;
  const int highest = byNumber.empty() ? 0 : byNumber.rbegin()->first;
  const int nameSize = checkTopics(doc, byNumber, diag);
  const PackedTopics packed = packTopics(doc, diag);
  // Errors the parser left in diag stop the build as well. out is then empty and stats untouched.
  if (!diag.errors.empty()) return false;
  out = fileBytes(doc, byNumber, packed, highest, nameSize);
  if (stats) {
    *stats = HelpFileStats{highest,
                           static_cast<int>(packed.biggest),
                           nameSize,
                           packed.textBytes,
                           packed.packedBytes,
                           packed.table};
  }
  return true;
}
