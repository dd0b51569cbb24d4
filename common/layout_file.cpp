/*
 * Turns a layout and its settings into the bytes of a layout file and back: a fixed header, then
 * one fixed-size record per field, title and box. Saving builds the whole image in memory and
 * hands it to ReplacingFile; loading reads the file whole, checks header, counts and records, and
 * only then fills the layout. The header is written in sequence but partly read at fixed offsets,
 * so writer, reader and offset constants must change together. One byte tells the record kinds
 * apart, and for a field it is the type letter itself.
 */
#include "common/layout_file.h"

#include "platform/dos/replacing_file.h"

#include <cstring>
#include <string>

namespace {

// Item record offsets.
constexpr size_t kRecName = 3;
// The name's length byte and 10 characters fill bytes 3 to 13; the 79-byte text slot runs from
// here to 92, just before the kind.
constexpr size_t kRecText = 14;
constexpr size_t kRecKind = 93;
constexpr size_t kRecItems = 96;  // data item (fields) or the object's own rectangle
constexpr size_t kRecScreen = 104;
constexpr size_t kRecExtra = 105;  // menu of a title, attr of a box
constexpr size_t kRecColours = 106;

// Header offsets used by the reader.
constexpr size_t kHdrFieldCount = 198;
// The field count lands at 198 because 4 bytes of signature and version, 8 colours, 4 settings, 20
// names of 9 bytes and 2 more settings precede it. A setting added to putLayoutHeadSettings moves
// all these offsets.
constexpr size_t kHdrBoxCount = 200;
constexpr size_t kHdrTitleCount = 201;
constexpr size_t kHdrScreenCount = 202;
constexpr size_t kHdrMenuCount = 203;
constexpr size_t kHdrMenuScreens = 204;

// A layout file can never be larger than a full layout; anything bigger is refused before
// it is read into memory.
constexpr size_t kMaxLayoutFileSize =
    kLayoutHeaderSize + kLayoutRecordSize * (kMaxFields + kMaxTitles + kMaxBoxes + 1);

// One record is built whole in place, then appended: the bytes not set stay zero.
using RecordBytes = uint8_t[kLayoutRecordSize];

// Only the low byte of the number is kept, so record 257 carries 1; the reader goes by position
// and doesn't look at it. The clearing keeps one record's bytes out of the next, as the caller
// reuses a single buffer.
void putRecordHead(RecordBytes& r, unsigned number) {
  std::memset(r, 0, kLayoutRecordSize);
  putLE16(r, static_cast<uint16_t>(number & 0xFF));
}

// Both prompts and title texts sit in a string[78] slot: the length, then the text, then
// zeros (the slot's own tail, whatever the string held beyond its length).
template <size_t N>
void putText(RecordBytes& r, const std::unique_ptr<PString<N>>& text) {
  // With 78 characters the last one lands on byte 92; one more would overwrite the kind.
  static_assert(N <= 78);
  if (!text) return;
  const std::string_view v = text->view();
  r[kRecText] = static_cast<uint8_t>(v.size());
  std::memcpy(r + kRecText + 1, v.data(), v.size());
}

void putRect(RecordBytes& r, size_t at, uint8_t left, uint8_t top, uint8_t right,
             uint8_t bottom) {
  r[at] = left, r[at + 1] = top, r[at + 2] = right, r[at + 3] = bottom;
}

}  // namespace

// True for an empty text too. Without the cast, bytes from 0x80 up would compare as negative where
// char is signed, and pass for blanks.
bool isBlankText(std::string_view text) {
  for (char ch : text)
    if (static_cast<uint8_t>(ch) > ' ') return false;
  return true;
}

// Numbers run on through the three groups: with 3 fields and 2 titles the first box is record 6.
// The counts are limited exactly as in the header that buildLayoutFileBytes writes, since the
// reader refuses a file whose records don't match its header.
void appendLayoutRecords(ByteWriter& w, const Layout& layout, const DesignerSettings& s) {
  const auto& c = s.colours;
  RecordBytes r;
  unsigned number = 1;
  const int fieldCount = std::min<int>(layout.fieldCount, kMaxFields);
  for (int f = 1; f <= fieldCount; ++f, ++number) {
    const LayoutField& field = layout.fields[f];
    const LayoutItem& data = layout.items[Layout::dataItem(f)];
    const LayoutItem& prompt = layout.items[Layout::promptItem(f)];
    putRecordHead(r, number);
    r[2] = field.alias;
    field.name.toBytes(r + kRecName);
    putText(r, field.prompt);
    r[kRecKind] = static_cast<uint8_t>(field.type);
    r[kRecKind + 1] = field.width;
    r[kRecKind + 2] = field.decimals;
    putRect(r, kRecItems, data.left, data.top, data.right, data.bottom);
    putRect(r, kRecItems + 4, prompt.left, prompt.top, prompt.right, prompt.bottom);
    r[kRecScreen] = field.screen;
    r[kRecColours] = c[2], r[kRecColours + 1] = c[4], r[kRecColours + 2] = c[3];
    w.raw(r, kLayoutRecordSize);
  }
  const int titleCount = std::min<int>(layout.titleCount, kMaxTitles);
  for (int t = 1; t <= titleCount; ++t, ++number) {
    const LayoutTitle& title = layout.titles[t];
    putRecordHead(r, number);
    putText(r, title.text);
    r[kRecKind] = title.menu == 0 ? 'T' : 'Y';
    r[kRecKind + 1] = static_cast<uint8_t>(title.right - title.left + 1);
    // A title on no screen still gets its record, so later titles keep their slots, but its
    // rectangle stays zero. The row serves as both top and bottom.
    if (title.screen > 0) putRect(r, kRecItems, title.left, title.row, title.right, title.row);
    r[kRecScreen] = title.screen;
    r[kRecExtra] = title.menu;
    r[kRecColours] = c[5], r[kRecColours + 1] = c[8], r[kRecColours + 2] = c[7];
    w.raw(r, kLayoutRecordSize);
  }
  const int boxCount = std::min<int>(layout.boxCount, kMaxBoxes);
  for (int b = 1; b <= boxCount; ++b, ++number) {
    const LayoutBox& box = layout.boxes[b];
    putRecordHead(r, number);
    r[kRecKind] = 'X';
    r[kRecKind + 1] = static_cast<uint8_t>(box.right - box.left + 1);
    if (box.screen > 0) putRect(r, kRecItems, box.left, box.top, box.right, box.bottom);
    r[kRecScreen] = box.screen;
    r[kRecExtra] = box.attr;
    r[kRecColours] = c[6];
    w.raw(r, kLayoutRecordSize);
  }
}

// takeLayoutHeadSettings must read these in the same order and with the same dbfNames. Unused
// names are written too, which keeps the header's length fixed.
void putLayoutHeadSettings(ByteWriter& w, const Layout& layout, const DesignerSettings& s,
                           int dbfNames) {
  for (int i = 1; i <= 8; ++i) w.u8(s.colours[i]);
  w.u8(s.backgroundChar);
  w.u8(s.extendedLines ? 1 : 0);
  w.u8(s.memoStyle);
  w.u8(s.promptGap);
  for (int n = 1; n <= dbfNames; ++n) w.pstring(layout.dbfNames[n]);
  w.u8(s.monoColours ? 1 : 0);
  w.u8(s.defaultBoxAttr);
}

void takeLayoutHeadSettings(ByteReader& h, Layout& layout, DesignerSettings& s, int dbfNames) {
  for (int i = 1; i <= 8; ++i) s.colours[i] = h.u8();
  s.backgroundChar = h.u8();
  s.extendedLines = h.u8() != 0;
  s.memoStyle = h.u8();
  s.promptGap = h.u8();
  for (int n = 1; n <= dbfNames; ++n) layout.dbfNames[n] = h.pstring<PString<8>>();
  s.monoColours = h.u8() != 0;
  s.defaultBoxAttr = h.u8();
}

void buildLayoutFileBytes(const Layout& layout, const DesignerSettings& s, uint8_t dosMajor,
                          std::vector<uint8_t>& out) {
  ByteWriter w;
  // The caller's buffer is swapped in and emptied, so its capacity can serve from one save to the
  // next; it goes back at the end.
  w.bytes.swap(out);
  w.bytes.clear();
  w.bytes.reserve(kLayoutHeaderSize +
                  kLayoutRecordSize * (layout.fieldCount + layout.titleCount + layout.boxCount));
  w.u16(kLayoutSignature);
  w.u16(kLayoutVersion2);
  putLayoutHeadSettings(w, layout, s, kMaxDbfFiles);
  w.u16(static_cast<uint16_t>(std::min<int>(layout.fieldCount, kMaxFields)));
  w.u8(static_cast<uint8_t>(std::min<int>(layout.boxCount, kMaxBoxes)));
  w.u8(static_cast<uint8_t>(std::min<int>(layout.titleCount, kMaxTitles)));
  w.u8(layout.screenCount);
  w.u8(layout.menuCount);
  for (int m = 1; m <= kMaxMenus; ++m) w.u8(layout.menuScreen[m]);
  w.u8(s.presetByte);
  w.u8(s.selectedLines);
  w.u8(dosMajor);
  w.raw(layout.auxBytes, sizeof layout.auxBytes);
  for (int m = 1; m <= kMaxMenus; ++m) w.u8(layout.menuAux[m]);
  w.pstring(layout.dbfDirectory);
  w.zeros(64);
  w.raw(reinterpret_cast<const uint8_t*>("END$"), 4);
  w.u16(5);
  appendLayoutRecords(w, layout, s);
  out.swap(w.bytes);
}

std::vector<uint8_t> buildLayoutFileBytes(const Layout& layout, const DesignerSettings& s,
                                          uint8_t dosMajor) {
  std::vector<uint8_t> bytes;
  buildLayoutFileBytes(layout, s, dosMajor, bytes);
  return bytes;
}

// The steps stop at the first that fails, and the reason is then taken from the file object. The
// three text pointers may be null; those given are set on success and failure alike, so no text
// from an earlier save remains.
DosResult saveLayoutBytes(Dos& dos, std::string_view path, const std::vector<uint8_t>& bytes,
                          bool flush, std::string* failure, std::string* notice,
                          std::string* backupMade) {
  const PathParts parts = dos.splitPath(path);
  ReplaceOptions options;
  options.backup = parts.dir + parts.name + ".BAK";
  options.flush = flush;
  options.staleBackupGoes = true;
  ReplacingFile file(dos);
  const bool saved =
      file.create(path, options) && file.write(bytes.data(), bytes.size()) && file.commit();
  if (failure) *failure = saved ? std::string() : file.failure();
  if (notice) *notice = saved ? file.notice() : std::string();
  if (backupMade) *backupMade = saved ? file.backupMade() : std::string();
  return saved ? DosResult::Ok : file.result();
}

// With quiet only the message is left out; result, failure, notice and backupMade in ctx are set
// either way. A notice accompanies a save that succeeded, so it is added to the success message.
bool WriteLayoutFile(LayoutFileContext& ctx, std::string_view path, bool quiet) {
  buildLayoutFileBytes(ctx.layout, ctx.settings, ctx.dosMajor, ctx.image);
  ctx.result = saveLayoutBytes(ctx.dos, path, ctx.image, ctx.flushToDisk, &ctx.failure,
                               &ctx.notice, &ctx.backupMade);
  const bool saved = ctx.result == DosResult::Ok;
  if (!quiet && ctx.showMessage) {
    if (saved && ctx.notice.empty()) ctx.showMessage("Screen saved to SLF");
    else if (saved) ctx.showMessage("Screen saved to SLF; " + ctx.notice);
    else if (ctx.failure.empty()) ctx.showMessage("Error writing to SLF file");
    else ctx.showMessage("Error writing to SLF file: " + ctx.failure);
  }
  return saved;
}

LayoutRecordKind recordKindOf(const uint8_t* record) {
  switch (record[kRecKind]) {
    case 'T':
    case 'Y':
    case 'Z': return LayoutRecordKind::Title;
    case 'X': return LayoutRecordKind::Box;
    default: return LayoutRecordKind::Field;
  }
}

LayoutRecordCounts countLayoutRecords(const uint8_t* records, size_t size) {
  LayoutRecordCounts n;
  for (size_t at = 0; at + kLayoutRecordSize <= size; at += kLayoutRecordSize) {
    switch (recordKindOf(records + at)) {
      case LayoutRecordKind::Field: ++n.fields; break;
      case LayoutRecordKind::Title: ++n.titles; break;
      case LayoutRecordKind::Box: ++n.boxes; break;
    }
  }
  return n;
}

// Screen 0 passes, as it means on no screen; menu 80 passes and 81 doesn't. The extra byte of a
// 'T' record isn't checked because storeLayoutRecords ignores it.
bool layoutRecordFits(const uint8_t* record) {
  if (record[kRecScreen] > kMaxScreens) return false;
  const uint8_t kind = record[kRecKind];
  if ((kind == 'Y' || kind == 'Z') && record[kRecExtra] > kMaxMenus) return false;
  return true;
}

// Expects a layout just reset and records that passed layoutRecordFits; it does neither itself. A
// record beyond its table's capacity is dropped and makes the result false, but the loop goes on:
// after a 513th field, the titles that follow are still stored.
bool storeLayoutRecords(Layout& layout, const uint8_t* records, size_t size) {
  bool fits = true;
  int fields = 0, titles = 0, boxes = 0;
  for (size_t at = 0; at + kLayoutRecordSize <= size; at += kLayoutRecordSize) {
    const uint8_t* r = records + at;
    const uint8_t* rect = r + kRecItems;
    switch (recordKindOf(r)) {
      case LayoutRecordKind::Field: {
        if (fields == kMaxFields) {
          fits = false;
          break;
        }
        ++fields;
        LayoutField& f = layout.fields[fields];
        f.alias = r[2];
        f.name = PString<10>::fromBytes(r + 3);
        f.prompt = std::make_unique<PromptText>(PromptText::fromBytes(r + 14));
        f.type = static_cast<char>(r[kRecKind]);
        f.width = r[94];
        f.decimals = r[95];
        LayoutItem& data = layout.items[Layout::dataItem(fields)];
        data.left = rect[0], data.top = rect[1], data.right = rect[2], data.bottom = rect[3];
        LayoutItem& prompt = layout.items[Layout::promptItem(fields)];
        prompt.left = rect[4], prompt.top = rect[5], prompt.right = rect[6],
        prompt.bottom = rect[7];
        f.screen = r[kRecScreen];
        break;
      }
      case LayoutRecordKind::Title: {
        if (titles == kMaxTitles) {
          fits = false;
          break;
        }
        ++titles;
        LayoutTitle& t = layout.titles[titles];
        t.text = std::make_unique<TitleText>(TitleText::fromBytes(r + 14));
        t.left = rect[0];
        t.row = rect[1];
        t.right = rect[2];
        t.screen = r[kRecScreen];
        // A 'Z' record keeps its menu too; the next save writes it as 'Y', or as 'T' if the menu
        // is 0.
        t.menu = r[kRecKind] == 'T' ? 0 : r[kRecExtra];
        break;
      }
      case LayoutRecordKind::Box: {
        if (boxes == kMaxBoxes) {
          fits = false;
          break;
        }
        ++boxes;
        LayoutBox& b = layout.boxes[boxes];
        b.left = rect[0], b.top = rect[1], b.right = rect[2], b.bottom = rect[3];
        b.screen = r[kRecScreen];
        b.attr = r[kRecExtra];
        break;
      }
    }
  }
  layout.fieldCount = static_cast<uint16_t>(fields);
  layout.titleCount = static_cast<uint16_t>(titles);
  layout.boxCount = static_cast<uint16_t>(boxes);
  return fits;
}

bool parseLayoutFileBytes(const uint8_t* data, size_t size, Layout& layout, DesignerSettings& s,
                          uint8_t& dosMajor) {
  // Done before the checks, so a refused file leaves an empty layout, not the previous one.
  resetLayout(layout);
  // Everything is checked before anything is taken, so a refused file changes no setting.
  if (size < kLayoutHeaderSize || getLE16(data) != kLayoutSignature) return false;
  const uint16_t fieldCount = getLE16(data + kHdrFieldCount);
  const uint8_t boxCount = data[kHdrBoxCount];
  const uint8_t titleCount = data[kHdrTitleCount];
  const uint8_t screenCount = data[kHdrScreenCount];
  const uint8_t menuCount = data[kHdrMenuCount];
  if (fieldCount > kMaxFields || boxCount > kMaxBoxes || titleCount > kMaxTitles) return false;
  if (screenCount < 1 || screenCount > kMaxScreens || menuCount > kMaxMenus) return false;
  for (int m = 0; m < kMaxMenus; ++m)
    if (data[kHdrMenuScreens + m] > kMaxScreens) return false;

  const uint8_t* records = data + kLayoutHeaderSize;
  const size_t recordBytes = size - kLayoutHeaderSize;  // a short tail is dropped
  const LayoutRecordCounts n = countLayoutRecords(records, recordBytes);
  // The match must be exact. Together with the limits above it ensures that storeLayoutRecords
  // can't run out of slots, which is why its result isn't looked at below.
  if (n.fields != fieldCount || n.titles != titleCount || n.boxes != boxCount) return false;
  for (size_t at = 0; at + kLayoutRecordSize <= recordBytes; at += kLayoutRecordSize)
    if (!layoutRecordFits(records + at)) return false;

  // Starts past signature and version. Each read moves on by its own size, so the order must
  // follow buildLayoutFileBytes.
  ByteReader h(data + 4, kLayoutHeaderSize - 4);
  takeLayoutHeadSettings(h, layout, s, kMaxDbfFiles);
  h.skip(6);  // the counts (taken from the records), screen and menu counts (read above)
  layout.screenCount = screenCount;
  layout.menuCount = menuCount;
  for (int m = 1; m <= kMaxMenus; ++m) layout.menuScreen[m] = h.u8();
  s.presetByte = h.u8();
  s.selectedLines = h.u8();
  dosMajor = h.u8();
  h.raw(layout.auxBytes, sizeof layout.auxBytes);
  for (int m = 1; m <= kMaxMenus; ++m) layout.menuAux[m] = h.u8();
  layout.dbfDirectory = h.pstring<PString<50>>();
  // The file doesn't store the separator; it is derived here, a backslash only when there is a
  // directory to put it after.
  layout.dbfDirSeparator = isBlankText(layout.dbfDirectory.view()) ? "" : "\\";
  storeLayoutRecords(layout, records, recordBytes);
  return true;
}

// The size is checked before the buffer is allocated. An empty file skips the read and gives no
// bytes; a read that fails partway clears them, so no partial content reaches the parser.
WholeFile readWholeFile(Dos& dos, std::string_view path, size_t limit) {
  WholeFile whole;
  DosFile file(dos);
  if (!file.openRead(path)) {
    whole.result = file.result();
    return whole;
  }
  const uint64_t size = file.size();
  if (size > limit) {
    whole.tooLarge = true;
    return whole;
  }
  whole.bytes.resize(size);
  if (size != 0 && !file.readExact(whole.bytes.data(), size)) {
    whole.result = file.result();
    whole.bytes.clear();
  }
  return whole;
}

// Failure leaves an empty layout on both paths: the parser resets it itself, and an unreadable
// file is handled here. When the content is refused, ctx.result still tells only how the read
// went.
bool ReadLayoutFile(LayoutFileContext& ctx, std::string_view path) {
  const WholeFile whole = readWholeFile(ctx.dos, path, kMaxLayoutFileSize);
  ctx.result = whole.result;
  if (!whole.read()) {
    resetLayout(ctx.layout);
    return false;
  }
  if (!parseLayoutFileBytes(whole.bytes.data(), whole.bytes.size(), ctx.layout, ctx.settings,
                            ctx.dosMajor))
    return false;
  ctx.boxEditFlag = true;
  return true;
}

// Compares just the first two bytes but needs four, so a shorter file gives false. readResult, if
// given, helps tell a failed read from a different signature.
bool IsVersion2File(Dos& dos, std::string_view path, DosResult* readResult) {
  DosFile file(dos);
  uint8_t head[4];
  const bool read = file.openRead(path) && file.readExact(head, sizeof head);
  if (readResult) *readResult = file.result();
  return read && getLE16(head) == kLayoutSignature;
}
