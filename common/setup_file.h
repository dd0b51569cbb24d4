#pragma once
// The designer's setup file (.SET). Version 2: one 1019-byte record that starts with 0xFFEE
// and 200. Version 1: 834 bytes (long form, optionally followed by a 21-byte author name) or
// 767 bytes (short form). Every setting sits at a fixed offset; see setup_file.cpp.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/designer_settings.h"
#include "common/layout.h"
#include "platform/dos/dos.h"

constexpr uint16_t kSetupSignature = 0xFFEE;
constexpr uint16_t kSetupFormatVersion = 200;
constexpr size_t kSetupRecordSize = 1019;    // version 2
constexpr size_t kSetupV1LongSize = 834;     // version 1, long form
constexpr size_t kSetupV1ShortSize = 767;    // version 1, short form
constexpr size_t kSetupAuthorTailSize = 21;  // optional tail of a long-form file
constexpr size_t kSetupZeroTailSize = 128;   // end of a version 2 record
constexpr uint8_t kDefaultDosMajor = 5;

// Everything a setup file holds lives in three places: the settings, the layout-wide DBF
// directory and names, and the DOS major version. The file routines read and write through
// these references.
struct SetupFileContext {
  DesignerSettings& settings;
  Layout& layout;  // dbfDirectory (and dbfDirSeparator after a read), dbfNames 1..20
  uint8_t& dosMajor;
  bool monochromeForced;  // true: colour settings in the file are not taken
  Dos& dos;
};

// What a read found. Every result except the three Taken* values leaves all settings as they
// were.
enum class SetupRead : uint8_t {
  NotFound,        // no such file
  ReadError,       // could not be opened or read
  TooShort,        // shorter than the smallest form of that version
  NotVersion2,     // readSetupFile: first value is not 0xFFEE
  TakenShortForm,  // version 1, 767 bytes: settings up to stopBits
  TakenLongForm,   // version 1, 834 bytes or more (authorName taken when the tail is there)
  TakenVersion2,
};
inline bool setupTaken(SetupRead r) {
  return r == SetupRead::TakenShortForm || r == SetupRead::TakenLongForm ||
         r == SetupRead::TakenVersion2;
}

// Byte-level forms, free of file I/O (tests and fuzzers use them directly).
std::vector<uint8_t> buildSetupRecord(const DesignerSettings& settings, const Layout& layout,
                                      uint8_t dosMajor);
// Takes the settings from a version 2 record of at least kSetupRecordSize bytes.
void takeSetupRecord(SetupFileContext& ctx, const uint8_t* record);
// Takes the settings from a version 1 record: `size` is kSetupV1ShortSize (short form) or
// kSetupV1LongSize (long form); `authorTail` (21 bytes) may be null. dosMajor is never taken.
void takeSetupRecordV1(SetupFileContext& ctx, const uint8_t* record, size_t size,
                       const uint8_t* authorTail);

// Version 1 reader. A missing or unreadable file changes nothing.
SetupRead ReadSetupFileV1(SetupFileContext& ctx, std::string_view path);
// The same over the first bytes of a file of `size` bytes, read already (at least
// kSetupV1LongSize + kSetupAuthorTailSize of them where the file has them; fewer is a read
// error).
SetupRead takeSetupFileV1Bytes(SetupFileContext& ctx, const std::vector<uint8_t>& bytes,
                               uint64_t size);
// Version 2 writer: creates (replaces) `path`, no backup unless `backup` names one (see
// ReplacingFile; `notice` then tells where it went when not under that name, `backupMade`
// the name it got). Ok, or the result of the file step that failed; `failure` then holds the
// file and the reason, and `path` still holds what it held before.
[[nodiscard]] DosResult WriteSetupFile(const SetupFileContext& ctx, std::string_view path,
                                       bool flush = true, std::string* failure = nullptr,
                                       std::string_view backup = {}, std::string* notice = nullptr,
                                       std::string* backupMade = nullptr);
// Version 2 reader, the inverse of WriteSetupFile.
SetupRead readSetupFile(SetupFileContext& ctx, std::string_view path);
// Version 2 when the file starts with 0xFFEE, otherwise version 1.
SetupRead loadSetupAnyVersion(SetupFileContext& ctx, std::string_view path);
