#pragma once
// Layout files (.SLF), version 2: a 504-byte header, then one 109-byte record per field,
// per title or menu option and per box. Shared by the designer and the converter.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "common/designer_settings.h"
#include "common/layout.h"
#include "common/little_endian.h"
#include "platform/dos/dos.h"

constexpr uint16_t kLayoutSignature = 0xFFEE;
constexpr uint16_t kLayoutVersion2 = 200;
constexpr size_t kLayoutHeaderSize = 504;
constexpr size_t kLayoutRecordSize = 109;

// What the layout file routines work on. The designer builds one from its state; the
// converter from its own. `showMessage` shows a text for the standard message time
// (messageTime, stop on key); it may be empty, then nothing is shown.
struct LayoutFileContext {
  Layout& layout;
  DesignerSettings& settings;
  uint8_t& dosMajor;  // kept in the header
  bool& boxEditFlag;  // set by a successful ReadLayoutFile
  Dos& dos;
  std::function<void(std::string_view)> showMessage;
  // A person's save goes onto the disk before it takes the name; a batch run that keeps
  // every original in its backup may leave that to the file system.
  bool flushToDisk = true;
  // After a failed write: the name that could not take the file and why, or "".
  std::string failure;
  // After a read or write: the result of the file step that failed, Ok when none did.
  DosResult result = DosResult::Ok;
  // After a write that went well: what the user should know about the backup (it went under
  // another name), or ""; and the backup's name, "" when none was made.
  std::string notice;
  std::string backupMade;
  // The image of the last file written, kept so that a batch of writes reuses its memory.
  std::vector<uint8_t> image;
};

// Writes the layout to `path` in version 2. The old file becomes the ".BAK" of the same
// directory and base name (an older one goes, also when there is no old file); a failure at
// any step leaves `path` and the ".BAK" as they were. The failing step's result goes to
// ctx.result. Unless `quiet`, shows "Screen saved to SLF" after a complete write, or
// "Error writing to SLF file" when a step failed. True when the whole file was written.
bool WriteLayoutFile(LayoutFileContext& ctx, std::string_view path, bool quiet);

// Fills the layout (and the header's settings and dosMajor) from a version 2 file. A file that
// is not version 2, has a short header, record counts that disagree with the header, or values
// beyond the tables (see layout_file.cpp) is rejected: false, the layout is left reset and the
// settings unchanged. A short last record is dropped. Sets boxEditFlag on success; a file
// step that failed leaves its result in ctx.result.
bool ReadLayoutFile(LayoutFileContext& ctx, std::string_view path);

// True when the file's first 16-bit value is the version 2 signature. A failed read is not
// version 2; `readResult` (when given) gets the read's result.
bool IsVersion2File(Dos& dos, std::string_view path, DosResult* readResult = nullptr);

// The file image WriteLayoutFile writes (zeros after every string's length).
std::vector<uint8_t> buildLayoutFileBytes(const Layout& layout, const DesignerSettings& settings,
                                          uint8_t dosMajor);
// The same into `out`, whose memory is reused.
void buildLayoutFileBytes(const Layout& layout, const DesignerSettings& settings, uint8_t dosMajor,
                          std::vector<uint8_t>& out);
// ReadLayoutFile without the file: the same checks, on bytes held in memory.
bool parseLayoutFileBytes(const uint8_t* data, size_t size, Layout& layout,
                          DesignerSettings& settings, uint8_t& dosMajor);

// Puts a finished file image in the place of `path`, the old file kept as the ".BAK" of the
// same directory and base name (see ReplacingFile). Ok, or the failing step's result with
// nothing changed; `failure` (when given) then holds the name that could not take the file
// and why.
[[nodiscard]] DosResult saveLayoutBytes(Dos& dos, std::string_view path,
                                        const std::vector<uint8_t>& bytes, bool flush = true,
                                        std::string* failure = nullptr,
                                        std::string* notice = nullptr,
                                        std::string* backupMade = nullptr);

// What readWholeFile read.
struct WholeFile {
  std::vector<uint8_t> bytes;
  DosResult result = DosResult::Ok;  // of the step that failed
  bool tooLarge = false;             // larger than the limit: nothing read
  bool read() const { return result == DosResult::Ok && !tooLarge; }
};
// Reads a whole file of at most `limit` bytes.
WholeFile readWholeFile(Dos& dos, std::string_view path, size_t limit);

// Only characters with codes 0 to 32 (what trimming removes).
bool isBlankText(std::string_view text);

// Item records, the same in both versions. Written for fields 1..fieldCount, titles
// 1..titleCount, boxes 1..boxCount, numbered from 1 (modulo 256).
// The settings both versions keep at the head of the file, in the same order: colours,
// background, extended lines, memo style, prompt gap, the first `dbfNames` DBF names, mono
// flag, default box attribute.
void putLayoutHeadSettings(ByteWriter& w, const Layout& layout, const DesignerSettings& s,
                           int dbfNames);
void takeLayoutHeadSettings(ByteReader& h, Layout& layout, DesignerSettings& s, int dbfNames);

void appendLayoutRecords(ByteWriter& out, const Layout& layout, const DesignerSettings& settings);

enum class LayoutRecordKind : uint8_t { Field, Title, Box };
// By the kind byte at offset 93: "T", "Y", "Z" a title or menu option, "X" a box, else a field.
LayoutRecordKind recordKindOf(const uint8_t* record);
// Counts the whole records of `size` bytes of records by kind (a short tail is ignored).
struct LayoutRecordCounts {
  size_t fields = 0, titles = 0, boxes = 0;
};
LayoutRecordCounts countLayoutRecords(const uint8_t* records, size_t size);
// False when a record holds a value the layout tables cannot take (a screen above 20, a menu
// above 80).
bool layoutRecordFits(const uint8_t* record);
// Stores the whole records into the layout as fields, titles and boxes in file order and sets
// the three counts. Records beyond a table's capacity are not stored; returns false then.
// Allocates a prompt per field and a text per title.
bool storeLayoutRecords(Layout& layout, const uint8_t* records, size_t size);
