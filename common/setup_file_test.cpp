/*
 * Checks the setup file code against byte images built from a table of offsets kept apart from the
 * code under test. Version 1 images are read and written again as version 2, then compared byte by
 * byte with an expected image from the same table. Other tests cover the version 2 round trip, the
 * choice of reader, forced monochrome and refused files. File failures are provoked through the
 * fault hook of Dos. Where nothing may change, a record built before the call is compared with one
 * built after it.
 */
#include "common/setup_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One setting as it stands in both versions: offset in version 1 (-1: not there), offset in
// version 2, and its bytes.
struct Entry {
  // Used in the table for the reader's sake; the images are built from the offsets and bytes
  // alone.
  const char* what;
  int v1;
  int v2;
  Bytes bytes;
  // True for settings the short form does not reach, at version 1 offsets from 767 on.
  bool longOnly = false;
};

// A length-prefixed string of capacity n as a file holds it; `filler` stands after the text.
Bytes str(size_t capacity, std::string_view text, uint8_t filler = 0) {
  // One byte more than the capacity, for the length in front. The text must fit: nothing here cuts
  // it.
  Bytes b(capacity + 1, filler);
  b[0] = static_cast<uint8_t>(text.size());
  for (size_t i = 0; i < text.size(); ++i) b[1 + i] = static_cast<uint8_t>(text[i]);
  return b;
}

// Distinct values for every setting, so that a shifted offset shows.
std::vector<Entry> entries(uint8_t filler) {
  // The DOS version and the author are not in the table, because their expected values do not
  // simply follow the version 1 bytes; v1Image, expectedV2 and the tests set them by hand.
  std::vector<Entry> e = {
      {"colours", 0, 4, {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18}},
      {"backgroundChar", 8, 12, {0xB0}},
      {"messageColours", 9, 13, {0x21, 0x22, 0x23, 0x24, 0x25}},
      {"extraColours", 14, 18, {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38}},
      {"dialogColours", 22, 26, {0x41, 0x42, 0x43, 0x44, 0x45}},
      {"listColours", 27, 31, {0x51, 0x52, 0x53, 0x54, 0x55, 0x56}},
      {"auxWords", 33, 37, {0x34, 0x12, 0x78, 0x56}},
      {"extendedLines", 37, 41, {1}},
      {"inputFromDbf", 38, 42, {1}},
      {"inputFromLayout", 39, 43, {0}},
      {"memoStyle", 40, 44, {3}},
      {"promptGap", 41, 45, {2}},
      {"dbfDirectory", 42, 46, str(50, "C:\\DATA", filler)},
      {"fieldListFile", 93, 97, str(80, "FIELDS.TXT", filler)},
      {"layoutFile", 174, 178, str(80, "OUT.SLF", filler)},
      {"layoutSourceFile", 255, 259, str(80, "IN.SLF", filler)},
      {"spareFileName1", 336, 340, str(80, "S1", filler)},
      {"editorCommand", 417, 421, str(80, "EDIT.EXE /N", filler)},
      {"spareFileName2", 498, 502, str(80, "S2", filler)},
      {"spareFileName3", 579, 583, str(80, "S3", filler)},
      {"monoColours", 750, 844, {1}},
      {"defaultBoxAttr", 751, 845, {0x4E}},
      {"messageTimeFactor", 752, 846, {3}},
      {"maxFieldsPerScreen", 753, 847, {40}},
      {"printerPort", 754, 848, str(4, "COM2", filler)},
      {"baudRate", 759, 853, str(4, "2400", filler)},
      {"dataBits", 764, 858, {'8'}},
      {"parity", 765, 859, {'N'}},
      {"stopBits", 766, 860, {'2'}},
      {"presetByte", 767, 861, {9}, true},
      {"selectedLines", 768, 862, {43}, true},
      {"procFilePerScreen", 770, 864, {1}, true},
      {"newScreenPerAlias", 771, 865, {1}, true},
      {"mouseRatioX", 772, 866, {0xF6, 0xFF}, true},
      {"mouseRatioY", 774, 868, {0x20, 0x00}, true},
  };
  // Each name takes 9 bytes, a length and 8 characters: name 10 starts at 660 + 81 = 741 in
  // version 1 and ends just before monoColours at 750.
  for (int n = 1; n <= 10; ++n)
    e.push_back({"dbfNames", 660 + 9 * (n - 1), 664 + 9 * (n - 1),
                 str(8, "DBF" + std::to_string(n), filler)});
  return e;
}

// Defaults a version 2 file gets for what a short form lacks.
std::vector<Entry> longDefaults() {
  // These must agree with a fresh DesignerSettings, since the conversion starts from one. The
  // version 1 offset is -1 and must not be passed to put.
  return {{"presetByte", -1, 861, {4}},        {"selectedLines", -1, 862, {25}},
          {"procFilePerScreen", -1, 864, {0}}, {"newScreenPerAlias", -1, 865, {0}},
          {"mouseRatioX", -1, 866, {8, 0}},    {"mouseRatioY", -1, 868, {16, 0}}};
}

void put(Bytes& image, int offset, const Bytes& b) {
  // Overwrites in place and never grows the image, so offset plus length must lie within it.
  std::copy(b.begin(), b.end(), image.begin() + offset);
}

// A version 1 image of `size` bytes; bytes no setting owns hold 0xAA, text fillers 0xEE.
Bytes v1Image(size_t size, bool longForm) {
  // The odd filler values make a mistake visible: a reserved byte taken for a setting, or
  // leftovers behind a text, would show up in the written file, where zeros are expected.
  Bytes image(size, 0xAA);
  for (const Entry& e : entries(0xEE))
    if (longForm || !e.longOnly) put(image, e.v1, e.bytes);
  if (longForm) image[769] = 3;  // dosMajor: never taken from version 1
  return image;
}

// The version 2 file the conversion of that image must give.
Bytes expectedV2(bool longForm, std::string_view author) {
  // Starting from zeros also states what is expected of DBF names 11 to 20, which version 1 lacks,
  // of the bytes behind each text and of the tail.
  Bytes image(1019, 0);
  put(image, 0, {0xEE, 0xFF, 200, 0});
  for (const Entry& e : entries(0))
    if (longForm || !e.longOnly) put(image, e.v2, e.bytes);
  if (!longForm)
    for (const Entry& e : longDefaults()) put(image, e.v2, e.bytes);
  // The fixture's default DOS version, whichever form was read; the 3 in a long image must not
  // arrive here.
  image[863] = 5;
  put(image, 870, str(20, author));
  return image;
}

class SetupFileTest : public ::testing::Test {
 protected:
  testkit::ScratchDir scratch{"setupfile"};
  // Initialised from scratch, so it has to stay declared after it.
  const std::string dir = scratch.path();

  std::string path(const std::string& name) const { return scratch.file(name); }
  void writeBytes(const std::string& name, const Bytes& b) { scratch.write(name, b); }
  Bytes readBytes(const std::string& name) { return scratch.readBytes(name); }
  // The context only refers to the fixture's members, so several contexts made in one test share
  // the same settings, and what one read took is still there for the next.
  SetupFileContext ctx(bool mono = false) {
    return SetupFileContext{settings, layout, dosMajor, mono, dos};
  }

  Dos dos;
  DesignerSettings settings;
  Layout layout;
  uint8_t dosMajor = kDefaultDosMajor;
};

// Bytes of the expected image that differ from the actual one, by setting name.
std::string firstDifference(const Bytes& expected, const Bytes& actual) {
  // Sizes are compared first, so the loop can index both images by the same offset.
  if (expected.size() != actual.size())
    return "size " + std::to_string(actual.size()) + " instead of " +
           std::to_string(expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    if (expected[i] != actual[i])
      return "offset " + std::to_string(i) + ": " + std::to_string(actual[i]) + " instead of " +
             std::to_string(expected[i]);
  return "";
}

// `size` is the length of the file written, `longForm` whether the long settings are put into it,
// and `result` what the reader must answer.
struct ConversionCase {
  const char* name;
  size_t size;
  bool longForm;
  std::string author;  // tail written when not empty
  SetupRead result;
};
// Test names in listings, instead of the raw bytes of the case.
void PrintTo(const ConversionCase& c, std::ostream* os) {
  *os << c.name;
}

class SetupConversion : public SetupFileTest,
                        public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(SetupConversion, GivesTheVersion2FileByteForByte) {
  const ConversionCase& c = GetParam();
  Bytes image = v1Image(c.size, c.longForm);
  // Placed right behind the 834 byte record, again with filler after the name, which must come out
  // as zeros in the version 2 file.
  if (!c.author.empty()) put(image, 834, str(20, c.author, 0xEE));
  writeBytes("OLD.SET", image);

  SetupFileContext context = ctx();
  EXPECT_EQ(ReadSetupFileV1(context, path("OLD.SET")), c.result);
  ASSERT_EQ(WriteSetupFile(context, path("NEW.SET")), DosResult::Ok);
  Bytes written = readBytes("NEW.SET");
  EXPECT_EQ(firstDifference(expectedV2(c.longForm, c.author), written), "");
  ASSERT_EQ(written.size(), 1019u);
  EXPECT_EQ(std::count(written.end() - 128, written.end(), 0), 128);
}

// The sizes sit around the limits. 800 bytes is more than the short form but less than the long
// one, so it counts as short. 854 is one byte less than 834 + 21, so the partial tail is ignored
// and the author stays empty. In the 900 byte file the 45 bytes after the tail do not matter.
INSTANTIATE_TEST_SUITE_P(
    Forms, SetupConversion,
    ::testing::Values(
        ConversionCase{"ShortForm", 767, false, "", SetupRead::TakenShortForm},
        ConversionCase{"ShortFormPlusBytes", 800, false, "", SetupRead::TakenShortForm},
        ConversionCase{"LongForm", 834, true, "", SetupRead::TakenLongForm},
        ConversionCase{"LongFormPartTail", 854, true, "", SetupRead::TakenLongForm},
        ConversionCase{"LongFormWithAuthor", 855, true, "SMITH", SetupRead::TakenLongForm},
        ConversionCase{"LongFormLongerFile", 900, true, "ANNA", SetupRead::TakenLongForm}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SetupFileTest, Version1ValuesReachTheSettings) {
  writeBytes("OLD.SET", v1Image(834, true));
  SetupFileContext context = ctx();
  ReadSetupFileV1(context, path("OLD.SET"));
  EXPECT_EQ(settings.colours[1], 0x11);
  EXPECT_EQ(settings.colours[8], 0x18);
  // The sixth of the extra colours 0x31 to 0x38.
  EXPECT_EQ(settings.helpLineColour, 0x36);
  // Low byte first: the file holds 34 12.
  EXPECT_EQ(settings.auxWords[0], 0x1234);
  EXPECT_EQ(settings.auxWords[1], 0x5678);
  EXPECT_TRUE(settings.extendedLines);
  EXPECT_EQ(settings.memoStyle, 3);
  EXPECT_EQ(layout.dbfDirectory.view(), "C:\\DATA");
  EXPECT_EQ(layout.dbfDirSeparator.view(), "\\");
  EXPECT_EQ(settings.editorCommand.view(), "EDIT.EXE /N");
  EXPECT_EQ(layout.dbfNames[10].view(), "DBF10");
  EXPECT_TRUE(settings.monoColours);
  EXPECT_EQ(settings.maxFieldsPerScreen, 40);
  EXPECT_EQ(settings.printerPort.view(), "COM2");
  EXPECT_EQ(settings.parity, 'N');
  EXPECT_EQ(settings.mouseRatioX, -10);
  EXPECT_EQ(settings.mouseRatioY, 32);
  // The image holds 3 at offset 769, but the value from before the read stays.
  EXPECT_EQ(dosMajor, 5);
}

TEST_F(SetupFileTest, UnreadableVersion1FilesChangeNothing) {
  const Bytes before = buildSetupRecord(settings, layout, dosMajor);
  // One byte less than the short form.
  writeBytes("TINY.SET", Bytes(766, 0x33));
  writeBytes("EMPTY.SET", {});
  std::filesystem::create_directory(path("DIR.SET"));
  struct Case {
    const char* name;
    SetupRead result;
  } cases[] = {{"TINY.SET", SetupRead::TooShort},
               {"EMPTY.SET", SetupRead::TooShort},
               {"MISSING.SET", SetupRead::NotFound},
               {"DIR.SET", SetupRead::ReadError}};
  for (const Case& c : cases) {
    SetupFileContext context = ctx();
    EXPECT_EQ(ReadSetupFileV1(context, path(c.name)), c.result) << c.name;
    // Rebuilding the record compares all stored settings in one step, without naming them.
    EXPECT_EQ(buildSetupRecord(settings, layout, dosMajor), before) << c.name;
  }
}

// A read that fails within a long-form file (or within its author tail) is a read error: the
// short form is taken only from a file that is that short.
TEST_F(SetupFileTest, FailedReadIsNeverTakenForAShorterForm) {
  const Bytes before = buildSetupRecord(settings, layout, dosMajor);
  for (size_t size : {kSetupV1LongSize, kSetupV1LongSize + kSetupAuthorTailSize}) {
    for (int failing = 1; failing <= 2; ++failing) {
      // A file of exactly 834 bytes has no author tail, and so is read in one go.
      if (failing == 2 && size == kSetupV1LongSize) continue;  // no second read to fail
      writeBytes("LONG.SET", v1Image(size, true));
      int reads = 0;
      dos.fault = [&](DosOp op, const std::string&) {
        // Only reads are counted, since the increment is not evaluated for other operations. With
        // `failing` 2 the record itself is read and the author tail fails.
        return op == DosOp::Read && ++reads == failing ? DosResult::DiskReadError : DosResult::Ok;
      };
      SetupFileContext context = ctx();
      const SetupRead r = ReadSetupFileV1(context, path("LONG.SET"));
      // The hook refers to `reads`, which ends with this pass of the loop, so it is removed before
      // that.
      dos.fault = nullptr;
      EXPECT_EQ(r, SetupRead::ReadError) << size << " bytes, read " << failing;
      EXPECT_EQ(buildSetupRecord(settings, layout, dosMajor), before)
          << size << " bytes, read " << failing;
    }
  }
}

TEST_F(SetupFileTest, ForcedMonochromeKeepsTheColourSettings) {
  writeBytes("OLD.SET", v1Image(834, true));
  const DesignerSettings defaults;
  // The version 1 image also has the mono switch on, so this half cannot show whether the switch
  // was taken from the file. The version 2 file below, with the switch off, can.
  settings.monoColours = true;
  SetupFileContext context = ctx(true);
  ReadSetupFileV1(context, path("OLD.SET"));
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(settings.colours[i], defaults.colours[i]);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(settings.messageColours[i], defaults.messageColours[i]);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(settings.extraColours[i], defaults.extraColours[i]);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(settings.dialogColours[i], defaults.dialogColours[i]);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(settings.listColours[i], defaults.listColours[i]);
  EXPECT_EQ(settings.helpLineColour, defaults.helpLineColour);
  EXPECT_EQ(settings.auxWords[0], defaults.auxWords[0]);
  EXPECT_TRUE(settings.monoColours);
  // Everything else is still taken.
  EXPECT_EQ(settings.backgroundChar, 0xB0);
  EXPECT_EQ(settings.defaultBoxAttr, 0x4E);

  // The same for version 2, with a file whose mono switch is off.
  DesignerSettings other;
  other.monoColours = false;
  other.colours[2] = 0x42;
  Layout otherLayout;
  writeBytes("V2.SET", buildSetupRecord(other, otherLayout, 5));
  // Uses the settings left by the first read; the colours must still be the defaults after both.
  SetupFileContext again = ctx(true);
  EXPECT_EQ(readSetupFile(again, path("V2.SET")), SetupRead::TakenVersion2);
  EXPECT_EQ(settings.colours[2], defaults.colours[2]);
  EXPECT_TRUE(settings.monoColours);
}

TEST_F(SetupFileTest, Version2RoundTrip) {
  settings.colours[3] = 0x5A;
  // Set to differ from helpLineColour, so the byte in the record shows which of the two was
  // written.
  settings.extraColours[6] = 0x01;
  settings.helpLineColour = 0x2F;  // the designer's value is the one stored
  settings.authorName = "A. N. AUTHOR";
  settings.mouseRatioY = -3;
  settings.newScreenPerAlias = true;
  layout.dbfDirectory = "D:\\X";
  layout.dbfNames[20] = "LAST";
  dosMajor = 6;
  Bytes record = buildSetupRecord(settings, layout, dosMajor);
  ASSERT_EQ(record.size(), kSetupRecordSize);
  // Tables count from 1 in the settings and from 0 in the file: entry 6 is at 18 + 5.
  EXPECT_EQ(record[18 + 5], 0x2F);
  // Name 20 is the tenth of the second group, at 754 + 81 = 835. Its first byte is the length of
  // "LAST".
  EXPECT_EQ(record[754 + 9 * 9], 4);
  writeBytes("S.SET", record);

  DesignerSettings readSettings;
  Layout readLayout;
  // Starts at 0, so the 6 checked at the end can only have come from the file.
  uint8_t readDos = 0;
  SetupFileContext context{readSettings, readLayout, readDos, false, dos};
  EXPECT_EQ(readSetupFile(context, path("S.SET")), SetupRead::TakenVersion2);
  EXPECT_EQ(buildSetupRecord(readSettings, readLayout, readDos), record);
  EXPECT_EQ(readSettings.helpLineColour, 0x2F);
  EXPECT_EQ(readSettings.authorName.view(), "A. N. AUTHOR");
  EXPECT_EQ(readLayout.dbfNames[20].view(), "LAST");
  EXPECT_EQ(readDos, 6);
}

TEST_F(SetupFileTest, Version2ReaderRefusesOtherFiles) {
  Bytes record = buildSetupRecord(settings, layout, dosMajor);
  // One byte short of a record, with the right signature at its start.
  writeBytes("SHORT.SET", Bytes(record.begin(), record.end() - 1));
  writeBytes("V1.SET", v1Image(834, true));
  const Bytes before = record;
  DesignerSettings s;
  SetupFileContext context = ctx();
  EXPECT_EQ(readSetupFile(context, path("SHORT.SET")), SetupRead::TooShort);
  // With 834 bytes this file is too short for version 2 as well; the answer shows that the
  // signature is looked at first.
  EXPECT_EQ(readSetupFile(context, path("V1.SET")), SetupRead::NotVersion2);
  EXPECT_EQ(readSetupFile(context, path("NONE.SET")), SetupRead::NotFound);
  EXPECT_EQ(buildSetupRecord(settings, layout, dosMajor), before);
}

TEST_F(SetupFileTest, LoadAnyVersionPicksTheReader) {
  writeBytes("V1.SET", v1Image(767, false));
  DesignerSettings other;
  other.memoStyle = 4;
  Layout otherLayout;
  writeBytes("V2.SET", buildSetupRecord(other, otherLayout, 5));
  SetupFileContext context = ctx();
  EXPECT_EQ(loadSetupAnyVersion(context, path("V1.SET")), SetupRead::TakenShortForm);
  // 3 comes from the version 1 image and 4, below, from the version 2 file. Both loads use one
  // context, so the second must overwrite the first.
  EXPECT_EQ(settings.memoStyle, 3);
  EXPECT_EQ(loadSetupAnyVersion(context, path("V2.SET")), SetupRead::TakenVersion2);
  EXPECT_EQ(settings.memoStyle, 4);
  EXPECT_EQ(loadSetupAnyVersion(context, path("NONE.SET")), SetupRead::NotFound);
}

TEST_F(SetupFileTest, OversizedStringLengthsAreCut) {
  Bytes image = v1Image(767, false);
  // The length byte is damaged while the 8 bytes behind it stay as they were.
  image[660] = 200;  // dbfNames 1 claims 200 characters in 8
  image[42] = 255;   // dbfDirectory claims 255 in 50
  writeBytes("BAD.SET", image);
  SetupFileContext context = ctx();
  ReadSetupFileV1(context, path("BAD.SET"));
  EXPECT_EQ(layout.dbfNames[1].length(), 8u);
  EXPECT_EQ(layout.dbfDirectory.length(), 50u);
  // The next name is still found, so the reader moves on by the capacity of a field and not by the
  // length it claims.
  EXPECT_EQ(layout.dbfNames[2].view(), "DBF2");
  Bytes record = buildSetupRecord(settings, layout, dosMajor);
  // The cut lengths are what gets written back, at the version 2 offsets of the same two strings.
  EXPECT_EQ(record[664], 8);
  EXPECT_EQ(record[46], 50);
}

TEST_F(SetupFileTest, FailedWriteIsReported) {
  dos.fault = [](DosOp op, const std::string&) {
    return op == DosOp::Write ? DosResult::DiskWriteError : DosResult::Ok;
  };
  SetupFileContext context = ctx();
  // The result of the failing step must reach the caller unchanged. For the refused create below,
  // only some failure is asked for, and that no file appears under the target name.
  EXPECT_EQ(WriteSetupFile(context, path("OUT.SET")), DosResult::DiskWriteError);
  dos.fault = [](DosOp op, const std::string&) {
    return op == DosOp::Create ? DosResult::AccessDenied : DosResult::Ok;
  };
  EXPECT_NE(WriteSetupFile(context, path("OUT2.SET")), DosResult::Ok);
  EXPECT_FALSE(std::filesystem::exists(path("OUT2.SET")));
}

}  // namespace
