/*
 * Reads topics and names from a help file made of a header, name slots, a directory of six bytes
 * per topic and an index list. open() has to succeed first, as it sets the sizes and buffers the
 * other reads rely on. Topics are read from disk one at a time into shared buffers, while
 * loadIndex() brings all names and the list into memory for indexTopic() and indexName().
 */
#include "helpviewer/help_file.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "common/little_endian.h"

namespace {
constexpr uint32_t kNoTopic = 0xFFFFFFFFu;
// A topic's length is a 16-bit number, so a buffer of this size takes any compressed topic without
// a further check.
constexpr size_t kMaxCompressed = 0xFFFF;

// The first byte of a slot is the length, cut to what the slot can hold: a length of 200 in a slot
// of 20 gives 19 characters.
std::string nameFromSlot(const uint8_t* slot, uint8_t nameSize) {
  if (nameSize == 0) return {};
  size_t len = std::min<size_t>(slot[0], nameSize - 1u);
  return std::string(reinterpret_cast<const char*>(slot + 1), len);
}
}  // namespace

// Reads 27 bytes from b, 12 fixed ones and 15 of the character table, so the caller must have
// them. With a wrong mark h stays as it was.
bool parseHelpHeader(const uint8_t* b, HelpHeader& h) {
  if (std::memcmp(b, "TPH2", 4) != 0) return false;
  h.highestTopic = getLE16(b + 4);
  h.biggestTopic = getLE16(b + 6);
  h.indexCount = getLE16(b + 8);
  h.nameSize = b[10];
  h.windowWidth = b[11];
  std::copy_n(b + 12, h.charTable.size(), h.charTable.begin());
  return true;
}

namespace {

// A failed step as the viewer tells it: a missing file and a short read have messages of
// their own; `otherwise` stands for a step that failed without a result.
HelpOpen openFailure(DosResult result, HelpOpen otherwise) {
  switch (result) {
    case DosResult::Ok: return otherwise;
    case DosResult::FileNotFound: return HelpOpen::NotFound;
    case DosResult::DiskReadError: return HelpOpen::ShortHeader;
    default: return HelpOpen::DosFailure;
  }
}

}  // namespace

HelpOpen HelpFile::open(const std::string& path) {
  dosResult_ = DosResult::Ok;
  if (!dos_.exists(path)) return HelpOpen::NotFound;
  // Read access only: the viewer writes nothing, and a help file on a read-only medium or
  // owned by another user is as good to read as any.
  if (!file_.openRead(path)) {
    dosResult_ = file_.result();
    return openFailure(dosResult_, HelpOpen::NotFound);
  }
  uint8_t head[HelpHeader::kSize];
  size_t got = file_.read(head, sizeof head);
  if (got < sizeof head) {
    // Fetched before the close, so that it is the result of the read.
    dosResult_ = file_.result();
    file_.close();
    return openFailure(dosResult_, HelpOpen::ShortHeader);
  }
  if (!parseHelpHeader(head, header_)) {
    file_.close();
    return HelpOpen::BadMark;
  }
  fileSize_ = file_.size();
  text_.reset(new (std::nothrow) uint8_t[std::max<size_t>(header_.biggestTopic, 1)]);
  compressed_.reset(new (std::nothrow) uint8_t[kMaxCompressed]);
  if (!text_ || !compressed_) {
    file_.close();
    return HelpOpen::NoMemory;
  }
  // An index loaded from a file opened earlier no longer counts.
  indexLoaded_ = false;
  return HelpOpen::Ok;
}

uint64_t HelpFile::directoryOffset() const {
  return HelpHeader::kSize + uint64_t{header_.highestTopic} * header_.nameSize;
}

uint64_t HelpFile::indexListOffset() const {
  // The list follows the names and the directory: 100 topics with slots of 20 put it 100 * 26 =
  // 2600 bytes after the header.
  return HelpHeader::kSize + uint64_t{header_.highestTopic} * (header_.nameSize + 6u);
}

bool HelpFile::readAt(uint64_t offset, uint8_t* buf, size_t n) {
  // The sum is 64-bit, so a directory offset near the 32-bit limit cannot wrap round and pass.
  if (!file_.isOpen() || offset + n > fileSize_) return false;
  if (!file_.seek(static_cast<uint32_t>(offset))) return false;
  return file_.read(buf, n) == n;
}

bool HelpFile::readTopic(int n, HelpText& text) {
  text = HelpText{};
  if (n < 1 || n > header_.highestTopic) return false;
  uint8_t entry[6];
  if (!readAt(directoryOffset() + uint64_t(n - 1) * 6, entry, sizeof entry)) return false;
  uint32_t offset = getLE32(entry);
  uint16_t length = getLE16(entry + 4);
  if (offset == kNoTopic) return false;
  // A length of 0 skips the read and still succeeds, with an empty text.
  if (length > 0 && !readAt(offset, compressed_.get(), length)) return false;
  DecompressResult r = decompressTopic(compressed_.get(), length, header_.charTable, text_.get(),
                                       header_.biggestTopic);
  // Points into the shared buffer, so the next readTopic() overwrites this text.
  text.data = text_.get();
  text.size = r.size;
  text.truncated = r.overflow;
  return true;
}

std::string HelpFile::readName(int n) {
  if (header_.nameSize == 0 || n < 1 || n > header_.highestTopic) return {};
  // The slot size is a single byte, so 256 holds any slot.
  uint8_t slot[256];
  if (!readAt(nameTableOffset() + uint64_t(n - 1) * header_.nameSize, slot, header_.nameSize))
    return {};
  return nameFromSlot(slot, header_.nameSize);
}

bool HelpFile::loadIndex() {
  if (indexLoaded_) return true;
  const uint64_t ht = header_.highestTopic;
  const uint64_t namesBytes = ht * header_.nameSize;
  // Checked before allocating, so a file too short for its own topic count is refused early.
  if (indexListOffset() + ht * 2 > fileSize_) return false;
  names_.reset(new (std::nothrow) uint8_t[std::max<uint64_t>(namesBytes, 1)]);
  indexList_.reset(new (std::nothrow) uint8_t[std::max<uint64_t>(ht * 2, 1)]);
  if (!names_ || !indexList_) return false;
  if (namesBytes > 0 && !readAt(nameTableOffset(), names_.get(), namesBytes)) return false;
  if (ht > 0 && !readAt(indexListOffset(), indexList_.get(), ht * 2)) return false;
  // Set last: after a failure the index stays unloaded and the next call tries again.
  indexLoaded_ = true;
  return true;
}

int HelpFile::indexCount() const {
  // The list in memory has one entry per topic, so a larger count in the header is cut to that.
  return std::min<int>(header_.indexCount, header_.highestTopic);
}

uint16_t HelpFile::indexTopic(int i) const {
  if (!indexLoaded_ || i < 1 || i > indexCount()) return 0;
  return getLE16(indexList_.get() + (i - 1) * 2);
}

std::string HelpFile::indexName(int n) const {
  if (!indexLoaded_ || header_.nameSize == 0 || n < 1 || n > header_.highestTopic) return {};
  return nameFromSlot(names_.get() + size_t(n - 1) * header_.nameSize, header_.nameSize);
}
