/*
 * Turns the designer's settings into a version 2 setup record and takes them back from records of
 * either version. Reading and writing are sequential, so the order of the calls is the file
 * format: takeBody and takeLongEntries must step through the same fields, in the same widths, as
 * buildSetupRecord writes them. The file readers first decide from size and signature whether a
 * record is complete, and only then let the take functions change the settings behind the
 * context's references. Writing builds the whole record in memory before the disk is touched.
 */
#include "common/setup_file.h"

#include <algorithm>

#include "common/little_endian.h"
#include "common/text_helpers.h"
#include "platform/dos/replacing_file.h"

// Version 2 offsets (version 1: 4 less up to dbfNames 10, then 94 less, since it has no head
// and only ten DBF names):
//   0 signature, 2 version, 4 colours[8], 12 backgroundChar, 13 messageColours[5],
//   18 extraColours[8], 26 dialogColours[5], 31 listColours[6], 37 auxWords[2],
//   41 extendedLines, 42 inputFromDbf, 43 inputFromLayout, 44 memoStyle, 45 promptGap,
//   46 dbfDirectory[50], 97 fieldListFile, 178 layoutFile, 259 layoutSourceFile,
//   340 spareFileName1, 421 editorCommand, 502 spareFileName2, 583 spareFileName3 (each [80]),
//   664 dbfNames 1..10 [8], 754 dbfNames 11..20, 844 monoColours, 845 defaultBoxAttr,
//   846 messageTimeFactor, 847 maxFieldsPerScreen, 848 printerPort[4], 853 baudRate[4],
//   858 dataBits, 859 parity, 860 stopBits, 861 presetByte, 862 selectedLines, 863 dosMajor,
//   864 procFilePerScreen, 865 newScreenPerAlias, 866 mouseRatioX, 868 mouseRatioY,
//   870 authorName[20], 891 zeros[128].
// The version 1 long form has 58 reserved bytes where version 2 has authorName and zeros.

namespace {

// What is left of the 834 byte long form after mouseRatioY, which ends at offset 776: 834 - 776 =
// 58.
constexpr size_t kV1ReservedSize = 58;

// Reads N bytes into a table indexed from 1. With `take` false the bytes are still consumed, so
// that the fields after the table are read from their right offsets.
template <size_t N>
void readTable(ByteReader& in, FixedTable<uint8_t, N>& table, bool take) {
  for (size_t i = 1; i <= N; ++i) {
    uint8_t v = in.u8();
    if (take) table[i] = v;
  }
}

template <size_t N>
void writeTable(ByteWriter& out, const FixedTable<uint8_t, N>& table) {
  for (size_t i = 1; i <= N; ++i) out.u8(table[i]);
}

enum class Form { V1Short, V1Long, V2 };

// The settings common to every form, from colours up to stopBits.
void takeBody(ByteReader& in, SetupFileContext& ctx, Form form) {
  DesignerSettings& s = ctx.settings;
  Layout& layout = ctx.layout;
  // With monochrome forced, colour values are read past but not stored. backgroundChar and
  // defaultBoxAttr do not depend on this and are taken either way.
  const bool colours = !ctx.monochromeForced;

  readTable(in, s.colours, colours);
  s.backgroundChar = in.u8();
  readTable(in, s.messageColours, colours);
  readTable(in, s.extraColours, colours);
  readTable(in, s.dialogColours, colours);
  readTable(in, s.listColours, colours);
  for (uint16_t& w : s.auxWords) {
    uint16_t v = in.u16();
    if (colours) w = v;
  }
  // Must follow the reading of extraColours: the help line colour has no place of its own in the
  // file and is restored from this entry, the counterpart of the copy in buildSetupRecord.
  if (colours) s.helpLineColour = s.extraColours[6];
  s.extendedLines = in.u8() != 0;
  s.inputFromDbf = in.u8() != 0;
  s.inputFromLayout = in.u8() != 0;
  s.memoStyle = in.u8();
  s.promptGap = in.u8();
  layout.dbfDirectory = in.pstring<PString<50>>();
  // The separator is not in the file but derived here: "C:\DATA" gets a backslash, an empty or
  // blank directory gets none.
  layout.dbfDirSeparator = trim(layout.dbfDirectory.view()).empty() ? "" : "\\";
  s.fieldListFile = in.pstring<PString<80>>();
  s.layoutFile = in.pstring<PString<80>>();
  s.layoutSourceFile = in.pstring<PString<80>>();
  s.spareFileName1 = in.pstring<PString<80>>();
  s.editorCommand = in.pstring<PString<80>>();
  s.spareFileName2 = in.pstring<PString<80>>();
  s.spareFileName3 = in.pstring<PString<80>>();
  // The ten names more in version 2 take 10 * 9 = 90 bytes, which is why the offsets differ by 94
  // instead of 4 from here on. After a version 1 file, names 11 and up keep what they held.
  const int names = form == Form::V2 ? kMaxDbfFiles : 10;
  for (int n = 1; n <= names; ++n) layout.dbfNames[n] = in.pstring<PString<8>>();
  uint8_t mono = in.u8();
  if (colours) s.monoColours = mono != 0;
  s.defaultBoxAttr = in.u8();
  s.messageTimeFactor = in.u8();
  s.maxFieldsPerScreen = in.u8();
  s.printerPort = in.pstring<PString<4>>();
  s.baudRate = in.pstring<PString<4>>();
  s.dataBits = static_cast<char>(in.u8());
  s.parity = static_cast<char>(in.u8());
  s.stopBits = static_cast<char>(in.u8());
}

// Long form and version 2: presetByte up to mouseRatioY.
void takeLongEntries(ByteReader& in, SetupFileContext& ctx, Form form) {
  DesignerSettings& s = ctx.settings;
  s.presetByte = in.u8();
  s.selectedLines = in.u8();
  // Read in both forms to keep the position, even where the value is dropped.
  uint8_t dos = in.u8();
  if (form == Form::V2) ctx.dosMajor = dos;  // a version 1 file's value is not trusted
  s.procFilePerScreen = in.u8() != 0;
  s.newScreenPerAlias = in.u8() != 0;
  // Stored as two's complement in 16 bits: the bytes F6 FF give 0xFFF6, which is -10.
  s.mouseRatioX = static_cast<int16_t>(in.u16());
  s.mouseRatioY = static_cast<int16_t>(in.u16());
}

}  // namespace

// Appends the fields strictly in offset order; a field added, dropped or widened here shifts all
// that follow and must be matched in the take functions.
std::vector<uint8_t> buildSetupRecord(const DesignerSettings& s, const Layout& layout,
                                      uint8_t dosMajor) {
  ByteWriter out;
  out.u16(kSetupSignature);
  out.u16(kSetupFormatVersion);
  writeTable(out, s.colours);
  out.u8(s.backgroundChar);
  writeTable(out, s.messageColours);
  // The designer edits helpLineColour; the file keeps it as the 6th extra colour.
  FixedTable<uint8_t, 8> extra = s.extraColours;
  // Only the local copy changes. Counted from 1, entry 6 lands at offset 18 + 5 = 23.
  extra[6] = s.helpLineColour;
  writeTable(out, extra);
  writeTable(out, s.dialogColours);
  writeTable(out, s.listColours);
  for (uint16_t w : s.auxWords) out.u16(w);
  out.u8(s.extendedLines ? 1 : 0);
  out.u8(s.inputFromDbf ? 1 : 0);
  out.u8(s.inputFromLayout ? 1 : 0);
  out.u8(s.memoStyle);
  out.u8(s.promptGap);
  out.pstring(layout.dbfDirectory);
  out.pstring(s.fieldListFile);
  out.pstring(s.layoutFile);
  out.pstring(s.layoutSourceFile);
  out.pstring(s.spareFileName1);
  out.pstring(s.editorCommand);
  out.pstring(s.spareFileName2);
  out.pstring(s.spareFileName3);
  for (int n = 1; n <= kMaxDbfFiles; ++n) out.pstring(layout.dbfNames[n]);
  out.u8(s.monoColours ? 1 : 0);
  out.u8(s.defaultBoxAttr);
  out.u8(s.messageTimeFactor);
  out.u8(s.maxFieldsPerScreen);
  out.pstring(s.printerPort);
  out.pstring(s.baudRate);
  out.u8(static_cast<uint8_t>(s.dataBits));
  out.u8(static_cast<uint8_t>(s.parity));
  out.u8(static_cast<uint8_t>(s.stopBits));
  out.u8(s.presetByte);
  out.u8(s.selectedLines);
  out.u8(dosMajor);
  out.u8(s.procFilePerScreen ? 1 : 0);
  out.u8(s.newScreenPerAlias ? 1 : 0);
  out.u16(static_cast<uint16_t>(s.mouseRatioX));
  out.u16(static_cast<uint16_t>(s.mouseRatioY));
  out.pstring(s.authorName);
  out.zeros(kSetupZeroTailSize);
  // A member of a local object is not moved by a plain return, so the move is spelled out to spare
  // a copy of the bytes.
  return std::move(out.bytes);
}

void takeSetupRecord(SetupFileContext& ctx, const uint8_t* record) {
  ByteReader in(record, kSetupRecordSize);
  // Steps over signature and version, two bytes each. readSetupFile has compared the signature by
  // then.
  in.skip(4);
  takeBody(in, ctx, Form::V2);
  takeLongEntries(in, ctx, Form::V2);
  ctx.settings.authorName = in.pstring<PString<20>>();
}

void takeSetupRecordV1(SetupFileContext& ctx, const uint8_t* record, size_t size,
                       const uint8_t* authorTail) {
  // The form decides how far reading goes, so `size` must be the length of a whole form, not that
  // of some longer file.
  const Form form = size >= kSetupV1LongSize ? Form::V1Long : Form::V1Short;
  ByteReader in(record, size);
  takeBody(in, ctx, form);
  // The later settings, from presetByte to authorName, keep their present values.
  if (form == Form::V1Short) return;
  takeLongEntries(in, ctx, form);
  in.skip(kV1ReservedSize);
  if (authorTail) {
    ByteReader tail(authorTail, kSetupAuthorTailSize);
    ctx.settings.authorName = tail.pstring<PString<20>>();
  }
}

SetupRead takeSetupFileV1Bytes(SetupFileContext& ctx, const std::vector<uint8_t>& bytes,
                               uint64_t size) {
  // The form follows from the size; bytes missing within the file are a read error, never a
  // reason to take a shorter form.
  if (size >= kSetupV1LongSize) {
    const bool tailThere = size >= kSetupV1LongSize + kSetupAuthorTailSize;
    // A file of 900 bytes needs 855 here, the record and the tail; one of 840 needs only 834, as
    // its 6 further bytes are no whole tail.
    if (bytes.size() < kSetupV1LongSize + (tailThere ? kSetupAuthorTailSize : 0))
      return SetupRead::ReadError;
    // Passes the length of the form, not the file's, so bytes beyond the record and its tail play
    // no part.
    takeSetupRecordV1(ctx, bytes.data(), kSetupV1LongSize,
                      tailThere ? bytes.data() + kSetupV1LongSize : nullptr);
    return SetupRead::TakenLongForm;
  }
  if (size < kSetupV1ShortSize) return SetupRead::TooShort;
  if (bytes.size() < kSetupV1ShortSize) return SetupRead::ReadError;
  takeSetupRecordV1(ctx, bytes.data(), kSetupV1ShortSize, nullptr);
  return SetupRead::TakenShortForm;
}

SetupRead ReadSetupFileV1(SetupFileContext& ctx, std::string_view path) {
  Dos& dos = ctx.dos;
  if (!fileFound(dos, path)) return SetupRead::NotFound;

  DosFile file(dos);
  if (!file.openRead(path)) return SetupRead::ReadError;
  const uint64_t size = file.size();
  // The record, then the author's tail where the file has one.
  const size_t first = std::min<size_t>(size, kSetupV1LongSize);
  std::vector<uint8_t> bytes(first);
  bool read = file.readExact(bytes.data(), first);
  if (read && size >= kSetupV1LongSize + kSetupAuthorTailSize) {
    // Resizing may move the buffer, so the target address is taken from data() again afterwards.
    bytes.resize(first + kSetupAuthorTailSize);
    read = file.readExact(bytes.data() + first, kSetupAuthorTailSize);
  }
  file.close();
  // A file too small for either form is reported as too short even when reading it failed. Nothing
  // has been taken at this point.
  if (!read) return size < kSetupV1ShortSize ? SetupRead::TooShort : SetupRead::ReadError;
  return takeSetupFileV1Bytes(ctx, bytes, size);
}

DosResult WriteSetupFile(const SetupFileContext& ctx, std::string_view path, bool flush,
                         std::string* failure, std::string_view backup, std::string* notice,
                         std::string* backupMade) {
  const std::vector<uint8_t> record = buildSetupRecord(ctx.settings, ctx.layout, ctx.dosMajor);
  // Written beside the old file and put in its place when whole: a failed write keeps the
  // old settings.
  ReplaceOptions options;
  options.flush = flush;
  options.backup = std::string(backup);
  ReplacingFile file(ctx.dos);
  // Each step runs only if the one before succeeded, so commit is never reached with a partly
  // written record.
  const bool saved =
      file.create(path, options) && file.write(record.data(), record.size()) && file.commit();
  // The texts are set on both outcomes, so a caller's string does not keep a message from an
  // earlier call.
  if (failure) *failure = saved ? std::string() : file.failure();
  if (notice) *notice = saved ? file.notice() : std::string();
  if (backupMade) *backupMade = saved ? file.backupMade() : std::string();
  return saved ? DosResult::Ok : file.result();
}

SetupRead readSetupFile(SetupFileContext& ctx, std::string_view path) {
  Dos& dos = ctx.dos;
  if (!dos.exists(path)) return SetupRead::NotFound;
  DosFile file(dos);
  if (!file.openRead(path)) return SetupRead::ReadError;
  std::vector<uint8_t> record(kSetupRecordSize);
  // A short count is not an error by itself; the result tells a failed read from a file that
  // simply ends early.
  const size_t got = file.read(record.data(), record.size());
  if (file.result() != DosResult::Ok) return SetupRead::ReadError;
  file.close();
  // A version 1 file is told by its first value whatever its length.
  if (got >= 2 && getLE16(record.data()) != kSetupSignature) return SetupRead::NotVersion2;
  // Checked after the signature: a version 1 file of 834 bytes is also shorter than 1019, but has
  // to be reported as NotVersion2. Bytes past the record are not read.
  if (got < kSetupRecordSize) return SetupRead::TooShort;
  takeSetupRecord(ctx, record.data());
  return SetupRead::TakenVersion2;
}

SetupRead loadSetupAnyVersion(SetupFileContext& ctx, std::string_view path) {
  Dos& dos = ctx.dos;
  if (!dos.exists(path)) return SetupRead::NotFound;
  uint8_t head[2];
  bool read = false;
  {
    DosFile file(dos);
    read = file.openRead(path) && file.readExact(head, sizeof head);
  }
  if (read && getLE16(head) == kSetupSignature) return readSetupFile(ctx, path);
  // A file whose first two bytes could not be read comes here too; the version 1 reader then finds
  // out whether it is too short or unreadable.
  return ReadSetupFileV1(ctx, path);
}
