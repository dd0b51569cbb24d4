/*
 * Finds the field descriptors of a DBF file in either of two layouts. readDbfHeader collects bytes
 * and parses them again after each read, until the answer no longer depends on having more.
 * parseDbfHeader picks the layout from the version byte, and parseDescriptors walks it.
 */
#include "common/dbf_header.h"

#include <algorithm>

#include "common/little_endian.h"

namespace {

constexpr size_t kPrefixSize = 32;
constexpr uint8_t kTerminator = 0x0D;

bool visualFoxPro(uint8_t v) {
  return v == 0x30 || v == 0x31 || v == 0x32;
}
// Tests the low three bits alone, so 0x04 and 0x8C both pass. It is only a hint: parseDbfHeader
// falls back to the classic layout.
bool dbase7(uint8_t v) {
  return (v & 0x07) == 0x04;
}

struct DescriptorLayout {
  size_t start;       // first descriptor
  size_t descriptor;  // bytes per descriptor
  size_t nameSize;
  size_t typeAt, lengthAt, decimalsAt, flagsAt;
};
constexpr DescriptorLayout kClassic{32, 32, 11, 11, 16, 17, 18};
// The flagsAt of 0 is a filler and is not read, since this layout is parsed with skipSystemFields
// false.
constexpr DescriptorLayout kDbase7{68, 48, 32, 32, 33, 34, 0};

// The reader never needs more than this: the search limit plus one descriptor of either layout.
constexpr size_t kReadLimit = kDbfSearchLimit + kDbase7.descriptor;

// Descriptors from layout.start up to the 0x0D byte that ends them.
DbfHeader parseDescriptors(const uint8_t* data, size_t size, const DescriptorLayout& layout,
                           bool skipSystemFields) {
  DbfHeader header;
  header.fileSize = size;
  header.headerLength = getLE16(data + 8);
  for (size_t pos = layout.start, n = 1;; pos += layout.descriptor, ++n) {
    if (pos >= size) {
      header.status = DbfHeaderStatus::Unterminated;
      break;
    }
    if (pos >= kDbfSearchLimit) {
      header.status = DbfHeaderStatus::Endless;
      break;
    }
    const uint8_t* d = data + pos;
    // Tested before the whole descriptor is required to fit, because the 0x0D may be the last byte
    // of the data.
    if (d[0] == kTerminator) {
      header.descriptorsEnd = pos + 1;
      header.status = DbfHeaderStatus::Fields;
      return header;
    }
    if (pos + layout.descriptor > size) {
      header.status = DbfHeaderStatus::Unterminated;
      break;
    }
    size_t length = 0;
    while (length < layout.nameSize && d[length] != 0) ++length;
    while (length > 0 && d[length - 1] == ' ') --length;
    // n also counts the system columns skipped below, so the number reported is the position in
    // the file, not in the list.
    if (length == 0) {
      header.status = DbfHeaderStatus::NamelessField;
      header.namelessField = static_cast<int>(n);
      break;
    }
    // Visual FoxPro's own columns (the null flags) are hidden from its users too.
    if (skipSystemFields && (d[layout.flagsAt] & 0x01)) continue;
    DbfField f;
    f.name.assign(reinterpret_cast<const char*>(d), length);
    f.type = static_cast<char>(d[layout.typeAt]);
    f.length = d[layout.lengthAt];
    f.decimals = d[layout.decimalsAt];
    header.fields.push_back(std::move(f));
  }
  // Reached only by a break: the fields gathered before the failure are dropped, so no caller sees
  // a partial list.
  header.fields.clear();
  return header;
}

}  // namespace

DbfHeader parseDbfHeader(const uint8_t* data, size_t size) {
  if (size < kPrefixSize) {
    DbfHeader header;
    header.fileSize = size;
    return header;
  }
  if (dbase7(data[0])) {
    DbfHeader level7 = parseDescriptors(data, size, kDbase7, false);
    if (level7.status == DbfHeaderStatus::Fields) return level7;
  }
  return parseDescriptors(data, size, kClassic, visualFoxPro(data[0]));
}

DbfHeader readDbfHeader(Dos& dos, std::string_view path) {
  DbfHeader unreadable;
  unreadable.status = DbfHeaderStatus::Unreadable;
  DosFile file(dos);
  if (!file.openRead(path)) return unreadable;
  std::vector<uint8_t> area(kPrefixSize);
  const size_t got = file.read(area.data(), kPrefixSize);
  if (file.result() != DosResult::Ok) return unreadable;
  if (got < kPrefixSize) return parseDbfHeader(area.data(), got);
  // The header area first; more only when its stated length is too short for the descriptors.
  size_t want = std::clamp<size_t>(getLE16(area.data() + 8), kPrefixSize + 1, kReadLimit);
  for (;;) {
    const size_t have = area.size();
    area.resize(want);
    const size_t more = file.read(area.data() + have, want - have);
    if (file.result() != DosResult::Ok) return unreadable;
    area.resize(have + more);
    // The stated length is at most 65535, below kReadLimit, so the first round asks for all of it.
    DbfHeader header = parseDbfHeader(area.data(), area.size());
    const bool endOfFile = area.size() < want;
    if (header.status != DbfHeaderStatus::Unterminated || endOfFile || want == kReadLimit)
      return header;
    // With a stated length of 65 and the 0x0D at offset 128, the first round sees 65 bytes and the
    // second 130, which is enough.
    want = std::min(want * 2, kReadLimit);
  }
}
