/*
 * Reads and writes version 1 layout files, leaving the header settings and item records to helpers
 * it does not define itself. A read runs from path to whole-file bytes to a parse that fills the
 * layout and settings and shows no messages; the functions around the parse add the messages and
 * set ctx.result. A write builds the complete image in memory before the file is touched, then
 * saves it with a backup. No function here calls the conversion to version 2 at the end, so a
 * caller runs it after a read.
 */
#include "common/layout_file_v1.h"

#include <cstring>

namespace {

// 149 + 73 = 222 bytes. With 109-byte records the limit below is 222 + 109 * 766 = 83716, the
// 766th record being room for a short last one.
constexpr size_t kV1HeaderSize = kLayoutV1FirstBlockSize + kLayoutV1SecondBlockSize;
// Three kinds of at most 255 records each, and a short tail: nothing larger can be consistent.
constexpr size_t kMaxV1FileSize =
    kV1HeaderSize + kLayoutRecordSize * (3 * kLayoutV1MaxRecordsPerKind + 1);

// First block offsets.
constexpr size_t kV1FieldCount = 104;
constexpr size_t kV1BoxCount = 105;
constexpr size_t kV1TitleCount = 106;
constexpr size_t kV1ScreenCount = 107;
constexpr size_t kV1MenuCount = 108;
constexpr size_t kV1MenuScreens = 109;
// Second block offsets.
constexpr size_t kV1EndMark = 67;

// Reads the block in file order through one cursor, so each read or skip must stay in its place.
// Skipping the three counts keeps those that storing the records gave, which the parser then
// compares with the header.
void takeFirstBlock(const uint8_t* data, Layout& layout, DesignerSettings& s) {
  ByteReader h(data, kLayoutV1FirstBlockSize);
  takeLayoutHeadSettings(h, layout, s, kLayoutV1MaxDbfFiles);
  h.skip(3);  // the counts come from the records
  layout.screenCount = h.u8();
  layout.menuCount = h.u8();
  // Menus count from 1 in the layout: file byte 109 goes to menuScreen[1], byte 148 to
  // menuScreen[40].
  for (int m = 1; m <= kLayoutV1MaxMenus; ++m) layout.menuScreen[m] = h.u8();
}

// Values a version 2 layout cannot hold; such a file is read but not accepted.
bool firstBlockFits(const uint8_t* data) {
  const uint8_t screens = data[kV1ScreenCount];
  // The menu count is held to kMaxMenus, not to the 40 menus whose screens are stored, so a count
  // of 41 passes.
  if (screens < 1 || screens > kMaxScreens || data[kV1MenuCount] > kMaxMenus) return false;
  // All 40 bytes are checked, whatever the menu count says; 0 passes.
  for (int m = 0; m < kLayoutV1MaxMenus; ++m)
    if (data[kV1MenuScreens + m] > kMaxScreens) return false;
  return true;
}

}  // namespace

LayoutReadV1 parseLayoutFileV1Bytes(const uint8_t* data, size_t size, Layout& layout,
                                    DesignerSettings& s) {
  // Resetting before the size check means that a file too short to parse does not leave the
  // previous layout standing.
  resetLayout(layout);
  // A file lacking the second block must still be as long as both blocks.
  if (size < kV1HeaderSize) return LayoutReadV1::ReadError;
  size_t recordsAt = kLayoutV1FirstBlockSize;
  const uint8_t* second = data + kLayoutV1FirstBlockSize;
  // The mark is sought at 149 + 67 = 216, which the size check has already shown to lie inside the
  // data, even when records stand there instead of a second block.
  if (std::memcmp(second + kV1EndMark, "END$", 4) == 0) {
    s.presetByte = second[0];
    s.selectedLines = second[1];
    // second[2], where the writer puts dosMajor, is passed over.
    std::memcpy(layout.auxBytes, second + 3, sizeof layout.auxBytes);
    recordsAt = kV1HeaderSize;
  }
  const uint8_t* records = data + recordsAt;
  const size_t recordBytes = size - recordsAt;  // a short last record is dropped
  // Records are stored before they are judged, so an Inconsistent result still leaves the layout
  // filled.
  bool fits = storeLayoutRecords(layout, records, recordBytes);
  for (size_t at = 0; at + kLayoutRecordSize <= recordBytes; at += kLayoutRecordSize)
    fits = fits && layoutRecordFits(records + at);
  takeFirstBlock(data, layout, s);
  const bool countsMatch = data[kV1FieldCount] == layout.fieldCount &&
                           data[kV1BoxCount] == layout.boxCount &&
                           data[kV1TitleCount] == layout.titleCount;
  return countsMatch && fits && firstBlockFits(data) ? LayoutReadV1::Read
                                                     : LayoutReadV1::Inconsistent;
}

LayoutReadV1 readLayoutFileV1Result(LayoutFileContext& ctx, std::string_view path) {
  Dos& dos = ctx.dos;
  auto say = [&](std::string_view text) {
    if (ctx.showMessage) ctx.showMessage(text);
  };
  // Set first, so a file that is not found ends with NotFound and an Ok result.
  ctx.result = DosResult::Ok;
  if (!dos.exists(path)) {
    resetLayout(ctx.layout);
    say("Screen Layout File not found");
    return LayoutReadV1::NotFound;
  }
  const WholeFile whole = readWholeFile(dos, path, kMaxV1FileSize);
  ctx.result = whole.result;
  if (!whole.read()) {
    resetLayout(ctx.layout);
    // No message here, as with other inconsistent files, but the layout stays reset because no
    // record was parsed.
    if (whole.tooLarge)
      return LayoutReadV1::Inconsistent;  // more records than any header can count
    say("Error reading from Screen Layout File");
    return LayoutReadV1::ReadError;
  }
  return takeLayoutFileV1Bytes(ctx, whole.bytes);
}

// The only ReadError the parser gives is for too few bytes, and here it becomes a DiskReadError.
// An empty vector is handled too, since the size is checked before the data is read.
LayoutReadV1 takeLayoutFileV1Bytes(LayoutFileContext& ctx, const std::vector<uint8_t>& bytes) {
  const LayoutReadV1 r =
      parseLayoutFileV1Bytes(bytes.data(), bytes.size(), ctx.layout, ctx.settings);
  if (r == LayoutReadV1::ReadError) {
    ctx.result = DosResult::DiskReadError;
    if (ctx.showMessage) ctx.showMessage("Error reading from Screen Layout File");
  }
  return r;
}

size_t maxLayoutFileV1Size() {
  return kMaxV1FileSize;
}

bool ReadLayoutFileV1(LayoutFileContext& ctx, std::string_view path) {
  return readLayoutFileV1Result(ctx, path) == LayoutReadV1::Read;
}

// The three record counts are cut to a byte, so 256 fields would be stored as 0; WriteLayoutFileV1
// refuses such layouts before calling this.
std::vector<uint8_t> buildLayoutFileV1Bytes(const Layout& layout, const DesignerSettings& s,
                                            uint8_t dosMajor) {
  ByteWriter w;
  putLayoutHeadSettings(w, layout, s, kLayoutV1MaxDbfFiles);
  w.u8(static_cast<uint8_t>(layout.fieldCount));
  w.u8(static_cast<uint8_t>(layout.boxCount));
  w.u8(static_cast<uint8_t>(layout.titleCount));
  w.u8(layout.screenCount);
  w.u8(layout.menuCount);
  for (int m = 1; m <= kLayoutV1MaxMenus; ++m) w.u8(layout.menuScreen[m]);
  w.u8(s.presetByte);
  w.u8(s.selectedLines);
  w.u8(dosMajor);
  w.raw(layout.auxBytes, sizeof layout.auxBytes);
  // 3 + 16 bytes precede these 48, which puts the mark at offset 67 of the second block and the
  // closing word at 71.
  w.zeros(40 + 8);  // reserved, then the zero bytes before the mark
  w.raw(reinterpret_cast<const uint8_t*>("END$"), 4);
  w.u16(4);
  appendLayoutRecords(w, layout, s);
  // A member of a local is not moved by a plain return, so std::move saves a copy of the image.
  return std::move(w.bytes);
}

bool WriteLayoutFileV1(LayoutFileContext& ctx, std::string_view path) {
  auto say = [&](std::string_view text) {
    if (ctx.showMessage) ctx.showMessage(text);
  };
  const Layout& l = ctx.layout;
  if (l.fieldCount > kLayoutV1MaxRecordsPerKind || l.titleCount > kLayoutV1MaxRecordsPerKind ||
      l.boxCount > kLayoutV1MaxRecordsPerKind) {
    say("Too many objects for a version 1 SLF file");
    return false;
  }
  ctx.result = saveLayoutBytes(ctx.dos, path, buildLayoutFileV1Bytes(l, ctx.settings, ctx.dosMajor),
                               ctx.flushToDisk, &ctx.failure, &ctx.notice, &ctx.backupMade);
  const bool saved = ctx.result == DosResult::Ok;
  // A notice accompanies a save that succeeded, a failure text one that did not; either may be
  // empty.
  if (saved && ctx.notice.empty()) say("Screen saved to SLF");
  else if (saved) say("Screen saved to SLF; " + ctx.notice);
  else if (ctx.failure.empty()) say("Error writing to SLF file");
  else say("Error writing to SLF file: " + ctx.failure);
  return saved;
}

void prepareV1LayoutForVersion2(Layout& layout, uint8_t& dosMajor) {
  for (int d = kLayoutV1MaxDbfFiles + 1; d <= kMaxDbfFiles; ++d) layout.dbfNames[d] = "";
  for (int m = kLayoutV1MaxMenus + 1; m <= kMaxMenus; ++m) layout.menuScreen[m] = 0;
  // Starts at 1, unlike the loops above, because version 1 stores no aux byte for any menu.
  for (int m = 1; m <= kMaxMenus; ++m) layout.menuAux[m] = 0;
  layout.dbfDirectory = "";
  layout.dbfDirSeparator = "";
  dosMajor = 5;
}
