#include "common/dbf_header.h"

#include <algorithm>

#include "common/little_endian.h"

namespace {

constexpr size_t kPrefixSize = 32;
constexpr uint8_t kTerminator = 0x0D;

// Version bytes written by the dBASE family, FoxBASE/FoxPro, Visual FoxPro and the
// Clipper/Visual Objects tools.
bool knownVersion(uint8_t v) {
  switch (v) {
    case 0x02: case 0x03: case 0x04: case 0x05: case 0x07:
    case 0x30: case 0x31: case 0x32:
    case 0x43: case 0x63: case 0x83: case 0x87: case 0x8B: case 0x8C: case 0xCB:
    case 0xE5: case 0xF5: case 0xFB:
      return true;
    default:
      return false;
  }
}

bool visualFoxPro(uint8_t v) { return v == 0x30 || v == 0x31 || v == 0x32; }
bool dbase7(uint8_t v) { return (v & 0x07) == 0x04; }

struct DescriptorLayout {
  size_t start;       // first descriptor
  size_t descriptor;  // bytes per descriptor
  size_t nameSize;
  size_t typeAt, lengthAt, decimalsAt, flagsAt;
};
constexpr DescriptorLayout kClassic{32, 32, 11, 11, 16, 17, 18};
constexpr DescriptorLayout kDbase7{68, 48, 32, 32, 33, 34, 0};

bool typeLetter(uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '0' || c == '@' || c == '+';
}

// Descriptors from layout.start up to `end`. `terminated` tells whether the list ended at
// the 0x0D byte (as opposed to the end of the header area or a descriptor that is no field).
std::vector<DbfField> parseDescriptors(const uint8_t* data, size_t end, const DescriptorLayout& layout,
                                       bool skipSystemFields, bool& terminated) {
  std::vector<DbfField> fields;
  terminated = false;
  for (size_t pos = layout.start; pos < end; pos += layout.descriptor) {
    const uint8_t* d = data + pos;
    if (d[0] == kTerminator) {
      terminated = true;
      break;
    }
    if (pos + layout.descriptor > end) break;  // cut short
    if (d[0] <= ' ' || d[0] == 0x7F || !typeLetter(d[layout.typeAt])) break;
    size_t n = 0;
    while (n < layout.nameSize && d[n] != 0) ++n;
    while (n > 0 && d[n - 1] == ' ') --n;
    // Visual FoxPro's own columns (the null flags) are hidden from its users too.
    if (skipSystemFields && (d[layout.flagsAt] & 0x01)) continue;
    DbfField f;
    f.name.assign(reinterpret_cast<const char*>(d), n);
    f.type = static_cast<char>(d[layout.typeAt]);
    f.length = d[layout.lengthAt];
    f.decimals = d[layout.decimalsAt];
    fields.push_back(std::move(f));
  }
  return fields;
}

}  // namespace

DbfHeader parseDbfHeader(const uint8_t* data, size_t size) {
  DbfHeader header;
  if (size < kPrefixSize || !knownVersion(data[0])) return header;
  const size_t headerLength = getLE16(data + 8);
  if (headerLength < kPrefixSize + 1) return header;
  const size_t end = std::min(headerLength, size);
  header.status = DbfHeaderStatus::Fields;
  bool terminated = false;
  if (dbase7(data[0]) && end > kDbase7.start) {
    std::vector<DbfField> fields = parseDescriptors(data, end, kDbase7, false, terminated);
    if (terminated) {
      header.fields = std::move(fields);
      return header;
    }
  }
  header.fields = parseDescriptors(data, end, kClassic, visualFoxPro(data[0]), terminated);
  return header;
}

DbfHeader readDbfHeader(Dos& dos, std::string_view path) {
  DbfHeader header;
  header.status = DbfHeaderStatus::Unreadable;
  DosFile file(dos);
  if (!file.openRead(path)) return header;
  uint8_t prefix[kPrefixSize];
  const size_t got = file.read(prefix, sizeof prefix);
  if (dos.lastResult != 0) return header;
  if (got < kPrefixSize) return parseDbfHeader(prefix, got);
  // Only the header area is read, never the records.
  const size_t wanted = std::max<size_t>(getLE16(prefix + 8), kPrefixSize);
  std::vector<uint8_t> area(wanted);
  std::copy(prefix, prefix + kPrefixSize, area.begin());
  const size_t more = file.read(area.data() + kPrefixSize, wanted - kPrefixSize);
  if (dos.lastResult != 0) return header;
  return parseDbfHeader(area.data(), kPrefixSize + more);
}
