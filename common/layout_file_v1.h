#pragma once
// Layout files, version 1: a 149-byte first header block, an optional 73-byte second block
// (ending in "END$" and 4), then the same 109-byte item records as version 2.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/layout_file.h"

constexpr size_t kLayoutV1FirstBlockSize = 149;
constexpr size_t kLayoutV1SecondBlockSize = 73;
constexpr int kLayoutV1MaxDbfFiles = 10;
constexpr int kLayoutV1MaxMenus = 40;
constexpr int kLayoutV1MaxRecordsPerKind = 255;  // the counts are single bytes

// How a version 1 read ended.
enum class LayoutReadV1 : uint8_t {
  Read,          // consistent: every count matches its records
  NotFound,      // "Screen Layout File not found" was shown
  ReadError,     // "Error reading from Screen Layout File" was shown
  Inconsistent,  // counts disagree with the records, or a value does not fit the tables;
                 // the records that fit have been read all the same
};

// Fills the layout from a version 1 file (the layout is reset first, releasing what the
// previous read allocated). The second block's presetByte, selectedLines and auxBytes are
// taken when it is there; otherwise presetByte and selectedLines keep their values.
// Messages go through ctx.showMessage; a file step that failed leaves its result in
// ctx.result. True only for LayoutReadV1::Read.
bool ReadLayoutFileV1(LayoutFileContext& ctx, std::string_view path);
LayoutReadV1 readLayoutFileV1Result(LayoutFileContext& ctx, std::string_view path);
// The same on the bytes of a file already read whole (the converter reads each file once):
// "Error reading from Screen Layout File" for a file too short to hold both header blocks.
LayoutReadV1 takeLayoutFileV1Bytes(LayoutFileContext& ctx, const std::vector<uint8_t>& bytes);
// The largest version 1 file that can be consistent, with a short last record.
size_t maxLayoutFileV1Size();
// The same on bytes held in memory, without messages.
LayoutReadV1 parseLayoutFileV1Bytes(const uint8_t* data, size_t size, Layout& layout,
                                    DesignerSettings& settings);

// Writes the layout as a version 1 file, with the backup of WriteLayoutFile, and shows
// "Screen saved to SLF" (or "Error writing to SLF file"). A layout with more than 255 fields,
// titles or boxes cannot be stored in version 1: "Too many objects for a version 1 SLF file"
// is shown and nothing is written or renamed. True when the whole file was written.
bool WriteLayoutFileV1(LayoutFileContext& ctx, std::string_view path);
std::vector<uint8_t> buildLayoutFileV1Bytes(const Layout& layout, const DesignerSettings& settings,
                                            uint8_t dosMajor);

// What a converted layout holds that version 1 does not: DBF names 11 to 20, menus 41 to 80,
// the DBF directory and the menu aux bytes are cleared; dosMajor becomes 5.
void prepareV1LayoutForVersion2(Layout& layout, uint8_t& dosMajor);
