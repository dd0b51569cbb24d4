/*
 * Tells which kind of file some bytes are and prints them as text. Fields that hold their fallback
 * are left out unless the schema marks them as always shown, which works because the reader fills
 * in the same fallbacks. fileToText relies on the sizes detectKind has checked: it reads whole
 * headers without testing the length again.
 */
#include <algorithm>
#include <cctype>
#include <memory>

#include "common/layout_file_v1.h"
#include "common/little_endian.h"
#include "tools/slftext/file_schema.h"
#include "tools/slftext/text_form.h"
#include "tools/slftext/text_values.h"

namespace {

// Bytes beyond a short fallback have to be zero.
bool equalsFallback(const FieldSchema& f, const uint8_t* p) {
  for (int i = 0; i < f.size; ++i) {
    uint8_t want = i < static_cast<int>(f.fallback.size()) ? f.fallback[i] : 0;
    if (p[i] != want) return false;
  }
  return true;
}

// One line per shown field: "name value".
void writeLines(std::string& out, const PartSchema& part, const uint8_t* p) {
  for (const FieldSchema& f : part.fields) {
    if (!f.always && equalsFallback(f, p + f.offset)) continue;
    std::string v = formatValue(f, p + f.offset);
    out += f.name;
    if (!v.empty()) out += ' ' + v;
    out += '\n';
  }
}

void writeRecords(std::string& out, const std::vector<uint8_t>& bytes, size_t start,
                  const uint8_t colours[8]) {
  const PartSchema& rec = layoutRecord();
  size_t pos = start;
  // Takes whole records only; the numbering from 1 matches the reader's, as the fallback depends
  // on it.
  for (int index = 1; pos + rec.size <= bytes.size(); ++index, pos += rec.size) {
    const uint8_t* p = bytes.data() + pos;
    // Byte 93 of a record is its kind.
    std::vector<uint8_t> fallback = recordFallback(p[93], colours, index);
    out += recordRole(p[93]);
    for (const FieldSchema& f : rec.fields) {
      bool same = std::equal(p + f.offset, p + f.offset + f.size, fallback.begin() + f.offset);
      if (!f.always && same) continue;
      out += ' ' + f.name + '=' + formatValue(f, p + f.offset);
    }
    out += '\n';
  }
  // The rest is shorter than one record and kept as hex.
  if (pos < bytes.size())
    out += "trailing " + hexText(bytes.data() + pos, bytes.size() - pos) + '\n';
}

void writeRaw(std::string& out, const std::vector<uint8_t>& bytes) {
  for (size_t pos = 0; pos < bytes.size(); pos += 32)
    out += "data " + hexText(bytes.data() + pos, std::min<size_t>(32, bytes.size() - pos), false) +
           '\n';
}

bool hasSecondBlockV1(const std::vector<uint8_t>& bytes) {
  // The second block is 73 bytes behind the first 149, with its end mark at offset 67.
  return bytes.size() >= 149 + 73 &&
         std::equal(bytes.begin() + 149 + 67, bytes.begin() + 149 + 71, "END$");
}

}  // namespace

FileKind detectKind(const std::vector<uint8_t>& bytes, const std::string& path) {
  std::string ext;
  size_t dot = path.find_last_of('.');
  // A slash after the dot means the dot is part of a directory name.
  if (dot != std::string::npos && path.find_first_of("/\\", dot) == std::string::npos) {
    ext = path.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  // Version 2 files start with the signature and the version number 200.
  const bool version2 =
      bytes.size() >= 4 && getLE16(bytes.data()) == 0xFFEE && getLE16(bytes.data() + 2) == 200;
  if (version2) {
    // Without a telling extension, exactly 1019 bytes make a version 2 file a setup file.
    if (ext == ".SET" || (ext != ".SLF" && bytes.size() == 1019)) {
      // A shorter file cannot fill the setup record, so it goes out as hex.
      return bytes.size() >= 1019 ? FileKind::SetupV2 : FileKind::Raw;
    }
    return bytes.size() >= 504 ? FileKind::LayoutV2 : FileKind::Raw;
  }
  if (ext == ".SET") return FileKind::Raw;
  // Version 1 has no signature: a layout is what its reader takes whole, counts matching the
  // records and every value within the tables.
  if (bytes.size() < 149 + 73) return FileKind::Raw;
  auto layout = std::make_unique<Layout>();
  DesignerSettings settings;
  return parseLayoutFileV1Bytes(bytes.data(), bytes.size(), *layout, settings) == LayoutReadV1::Read
             ? FileKind::LayoutV1
             : FileKind::Raw;
}

std::string fileToText(const std::vector<uint8_t>& bytes, FileKind kind) {
  std::string out;
  switch (kind) {
    case FileKind::LayoutV2:
      out = "slftext layout 2\n";
      writeLines(out, layoutHeaderV2(), bytes.data());
      // Records start behind the 504-byte header, whose colours begin at byte 4.
      writeRecords(out, bytes, 504, bytes.data() + 4);
      break;
    case FileKind::LayoutV1: {
      out = "slftext layout 1\n";
      writeLines(out, layoutBlock1V1(), bytes.data());
      bool second = hasSecondBlockV1(bytes);
      // Stated outright because a second block made only of fallbacks would otherwise print
      // nothing, and the reader would leave out its 73 bytes.
      out += second ? "secondBlock yes\n" : "secondBlock no\n";
      if (second) writeLines(out, layoutBlock2V1(), bytes.data() + 149);
      writeRecords(out, bytes, second ? 149 + 73 : 149, bytes.data());
      break;
    }
    case FileKind::SetupV2:
      out = "slftext setup 2\n";
      writeLines(out, setupRecordV2(), bytes.data());
      // Setup files have no records, so all surplus bytes go into one trailing line.
      if (bytes.size() > 1019)
        out += "trailing " + hexText(bytes.data() + 1019, bytes.size() - 1019) + '\n';
      break;
    case FileKind::Raw:
      out = "slftext raw\n";
      writeRaw(out, bytes);
      break;
  }
  return out;
}
