/*
 * Runs the whole converter on real files in a temporary directory and compares the report, the
 * exit code and the bytes left on disk. The fixture makes that directory current, so tests can
 * pass bare names as a user would type them. Expected bytes come from makeSample, which builds a
 * version 1 file and, without using the converter, the version 2 file it must become. A headless
 * backend stands in for the screen, with keys, clicks and screen probes scheduled on its own
 * clock. Failing file steps are produced through platform.dos.fault, which stays in force until it
 * is set back to nullptr.
 */
#include "layoutconv/quendir.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "common/layout_file_test_bytes.h"
#include "common/layout_file_test_support.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"

using layout_bytes::append;
using layout_bytes::Header;
using layout_bytes::Record;
using layout_test::fileExists;
using layout_test::readFileBytes;
using layout_test::writeFile;

namespace {

// A version 1 file with a bit of everything, junk after every string's length, and the
// version 2 file it must become.
struct Sample {
  std::vector<uint8_t> v1, v2;
};

// Both files come from the same records: version 1 takes them as declared, version 2 takes copies
// in which only the values the converter must replace are changed. Text, rectangles, screen and
// extra are expected to carry over. With secondBlock false the version 1 header lacks that block,
// and the expected header holds defaults in its place.
Sample makeSample(bool secondBlock, uint8_t memoStyle = 3) {
  Header h;
  const uint8_t colours[8] = {0x12, 0x23, 0x34, 0x45, 0x56, 0x67, 0x78, 0x89};
  std::copy(colours, colours + 8, h.colours);
  h.backgroundChar = 0xB1, h.extendedLines = 1, h.memoStyle = memoStyle, h.promptGap = 2;
  for (int n = 0; n < 10; ++n) h.dbfNames[n] = "DBF" + std::to_string(n + 1);
  h.monoColours = 0, h.defaultBoxAttr = 0x2F;
  // These counts must agree with the records appended below: one field, three titles (title,
  // option and zeroMenu) and one box. A file whose counts disagree is refused, as
  // CountsThatDisagreeAreSkippedSilently shows.
  h.fieldCount = 1, h.titleCount = 3, h.boxCount = 1;
  h.screenCount = 2, h.menuCount = 40;
  // The index is one less than the menu number: entry 39 puts menu 40 on screen 2, which is the
  // screen of the option record with extra 40.
  h.menuScreen[0] = 1, h.menuScreen[39] = 2;
  h.presetByte = 7, h.selectedLines = 43, h.dosMajor = 3;
  for (int k = 0; k < 16; ++k) h.auxBytes[k] = static_cast<uint8_t>(k * 3);

  // Version 1 records: numbers and colours the converter must replace.
  const Record field{.number = 77,
                     .alias = 2,
                     .name = "PRICE",
                     .text = "Unit price",
                     .kind = 'N',
                     .width = 8,
                     .decimals = 2,
                     .rect = {20, 4, 27, 4},
                     .promptRect = {8, 4, 18, 4},
                     .screen = 1,
                     .colours = {9, 9, 9}};
  const Record title{.number = 5,
                     .text = "ORDERS",
                     .kind = 'T',
                     .width = 6,
                     .rect = {37, 1, 42, 1},
                     .screen = 1,
                     .colours = {9, 9, 9}};
  const Record option{.number = 0,
                      .text = "Print",
                      .kind = 'Z',
                      .width = 5,
                      .rect = {3, 20, 7, 20},
                      .screen = 2,
                      .extra = 40};
  // The same kind as option but with extra 0, so it belongs to no menu; the pair shows that the
  // new kind depends on extra and not on 'Z' alone.
  const Record zeroMenu{.number = 3,
                        .text = "Old",
                        .kind = 'Z',
                        .width = 3,
                        .rect = {1, 2, 3, 2},
                        .screen = 2,
                        .extra = 0};
  const Record box{
      .number = 9, .kind = 'X', .width = 78, .rect = {2, 2, 79, 23}, .screen = 1, .extra = 0x1E};
  Sample s;
  s.v1 = layout_bytes::v1Header(h, secondBlock, 0xAA);
  // Fields, then titles, then boxes, in the order of the header's counts. 0xAA is the junk filler,
  // which makes leftover bytes show up in a comparison.
  for (const Record& r : {field, title, option, zeroMenu, box}) append(s.v1, r.bytes(0xAA));

  Header v2 = h;
  // The 3 stored in the old file is not kept: the converter prepares the layout with its own
  // value, 5.
  v2.dosMajor = 5;
  if (!secondBlock) {
    // The same defaults convertLocked sets before reading a file. The 7 and 43 from the header
    // above must not appear, as the version 1 file never held them.
    v2.presetByte = 4, v2.selectedLines = 25;
    std::fill(v2.auxBytes, v2.auxBytes + 16, 0);
  }
  s.v2 = layout_bytes::v2Header(v2);
  Record f2 = field, t2 = title, o2 = option, z2 = zeroMenu, b2 = box;
  // Numbers are given afresh across all kinds in file order, so 77, 5, 0, 3 and 9 become 1 to 5.
  f2.number = 1, t2.number = 2, o2.number = 3, z2.number = 4, b2.number = 5;
  // 'Z' with menu 40 becomes 'Y'; 'Z' with menu 0 becomes a plain 'T'.
  o2.kind = 'Y', z2.kind = 'T';
  // The records' own 9s give way to the header's colours, and not in index order: the field gets
  // 0x23, 0x45, 0x34, while the three titles get 0x56, 0x89, 0x78.
  f2.colours[0] = colours[1], f2.colours[1] = colours[3], f2.colours[2] = colours[2];
  for (Record* r : {&t2, &o2, &z2})
    r->colours[0] = colours[4], r->colours[1] = colours[7], r->colours[2] = colours[6];
  // A box takes a single header colour, 0x67; its other two are zero.
  b2.colours[0] = colours[5], b2.colours[1] = 0, b2.colours[2] = 0;
  // No filler is passed here: the 0xAA junk of the old file must not reach the new one.
  for (const Record& r : {f2, t2, o2, z2, b2}) append(s.v2, r.bytes());
  return s;
}

// A header with no records. It carries the version 2 signature, so the converter passes over it
// without a report line and without a backup.
std::vector<uint8_t> version2Empty() {
  return layout_bytes::v2Header(Header{});
}

// A run of the converter in its own directory, which is also the current directory.
class QuendirTest : public layout_test::TempDirTest {
 protected:
  // The base class goes first because it provides dir. The old directory is remembered so that
  // TearDown can go back to it.
  void SetUp() override {
    TempDirTest::SetUp();
    char buf[4096];
    ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
    oldCwd = buf;
    ASSERT_EQ(chdir(dir.c_str()), 0);
  }
  void TearDown() override {
    // Leaves the directory before the base class tears it down; a process standing in a removed
    // directory would make getcwd fail in the next test's SetUp.
    ASSERT_EQ(chdir(oldCwd.c_str()), 0);
    TempDirTest::TearDown();
  }
  // The report; the exit code is checked against `code` (1: a file not converted).
  std::string run(const std::vector<std::string>& args, int code = 0) {
    std::ostringstream out;
    // EXPECT and not ASSERT, since ASSERT returns without a value and this function has a result.
    // The first argument is added to tell apart runs made in a loop.
    EXPECT_EQ(runQuendirTo(platform, args, out), code) << (args.empty() ? "" : args[0]);
    return out.str();
  }
  std::string oldCwd;
  // Must stay declared before platform, which is constructed with it and has to be destroyed
  // first.
  HeadlessBackend backend;
  Platform platform{backend};
};

TEST_F(QuendirTest, WithoutParametersShowsUsage) {
  EXPECT_EQ(run({}),
            "QUENDIR version 1 SLF to version 2 SLF file converter program\n"
            "\n"
            "QUENDIR  <old SLF file> <new SLF file>\n"
            "    or\n"
            "QUENDIR  ALL\n"
            "\n"
            "Note: if you do not specify new SLF name, old SLF\n"
            "      is copied to .BAK file and then overwritten\n"
            "\n");
  EXPECT_EQ(backend.presentCount(), 0);
}

TEST_F(QuendirTest, ConvertsInPlaceKeepingTheOldFileAsBak) {
  // Both rounds share a directory and a file name, so the backup is removed in between; otherwise
  // the second round could be judged by the first round's backup.
  for (bool secondBlock : {true, false}) {
    const Sample s = makeSample(secondBlock);
    writeFile(path("ORDERS.SLF"), s.v1);
    std::filesystem::remove(path("ORDERS.BAK"));
    EXPECT_EQ(run({"ORDERS.SLF"}), "ORDERS.SLF converted to ORDERS.SLF\n");
    EXPECT_EQ(readFileBytes(path("ORDERS.SLF")), s.v2) << "second block " << secondBlock;
    EXPECT_EQ(readFileBytes(path("ORDERS.BAK")), s.v1);
    // The count line goes through the platform's reportCopy and not through the report stream,
    // which is why it is missing from the report compared above.
    EXPECT_EQ(platform.lastCommandOutput, "        1 file(s) copied");
  }
  EXPECT_EQ(backend.presentCount(), 0);  // nothing to show: the screen stays closed
}

// A backup name that cannot take a file: nothing is copied into it and nothing converted.
TEST_F(QuendirTest, ABackupNameThatIsADirectoryIsNamedAndNothingChanges) {
  const Sample s = makeSample(true);
  writeFile(path("ORDERS.SLF"), s.v1);
  std::filesystem::create_directory(path("ORDERS.BAK"));
  // The backup name is checked before anything is written. The file still counts as one to
  // convert, so "None to convert" does not follow, but the exit code is 1.
  EXPECT_EQ(run({"ORDERS.SLF"}, 1),
            "SLF file: ORDERS.SLF not converted - ORDERS.BAK is a directory\n");
  EXPECT_EQ(readFileBytes(path("ORDERS.SLF")), s.v1);
  EXPECT_TRUE(std::filesystem::is_empty(path("ORDERS.BAK")));
}

// The backup is the old file itself under a second name, not a copy of its bytes.
TEST_F(QuendirTest, TheBackupIsTheOldFileItself) {
  const Sample s = makeSample(true);
  writeFile(path("ORDERS.SLF"), s.v1);
  struct stat before, bak;
  // Taken before the run, because afterwards the name belongs to the new file. An equal inode
  // number in the backup proves that it is the same file, where a copy would have one of its own.
  ASSERT_EQ(stat(path("ORDERS.SLF").c_str(), &before), 0);
  EXPECT_EQ(run({"ORDERS.SLF"}), "ORDERS.SLF converted to ORDERS.SLF\n");
  ASSERT_EQ(stat(path("ORDERS.BAK").c_str(), &bak), 0);
  EXPECT_EQ(bak.st_ino, before.st_ino);
  EXPECT_EQ(readFileBytes(path("ORDERS.BAK")), s.v1);
}

TEST_F(QuendirTest, ConvertsToANewNameLeavingTheOldFile) {
  const Sample s = makeSample(true);
  writeFile(path("OLD.SLF"), s.v1);
  // An existing target is replaced too, and its old contents are expected in NEW.BAK. OLD.SLF is
  // only read, so it gets no backup.
  writeFile(path("NEW.SLF"), {'p', 'r', 'e', 'v'});
  EXPECT_EQ(run({"OLD.SLF", "NEW.SLF"}), "OLD.SLF converted to NEW.SLF\n");
  EXPECT_EQ(readFileBytes(path("OLD.SLF")), s.v1);
  EXPECT_EQ(readFileBytes(path("NEW.SLF")), s.v2);
  EXPECT_EQ(readFileBytes(path("NEW.BAK")), (std::vector<uint8_t>{'p', 'r', 'e', 'v'}));
  EXPECT_FALSE(fileExists(path("OLD.BAK")));
  EXPECT_EQ(platform.lastCommandOutput, "");  // no COPY without in-place conversion
}

TEST_F(QuendirTest, AbsolutePathsAndSpacesInParameters) {
  const Sample s = makeSample(true, 2);
  std::filesystem::create_directory(path("sub"));
  writeFile(path("sub/A.SLF"), s.v1);
  const std::string name = dir + "/sub/A.SLF";
  // Blanks are removed anywhere in a parameter, also inside the path, and the report shows the
  // cleaned name. Parameters are cut at 80 characters, and "/sub/A.SLF" takes 10, so this needs a
  // temporary directory of at most 70 characters without blanks.
  EXPECT_EQ(run({" " + dir + "/sub/ A.SLF "}), name + " converted to " + name + "\n");
  EXPECT_EQ(readFileBytes(path("sub/A.SLF")), s.v2);
  // Byte 14 holds the memo style; 2 is passed to makeSample here so that a value other than its
  // default 3 is seen to survive.
  EXPECT_EQ(readFileBytes(path("sub/A.SLF"))[14], 2);
  EXPECT_EQ(readFileBytes(path("sub/A.BAK")), s.v1);
}

TEST_F(QuendirTest, DriveRelativeNameKeepsItsBackupBesideTheFile) {
  // "C:NAME" names a file of the current directory; its backup belongs there too, not in
  // the root of the drive.
  const Sample s = makeSample(true);
  writeFile(path("QDRIVE.SLF"), s.v1);
  // The directory part ends in ':', so backupName adds no backslash and gives "C:QDRIVE.BAK".
  EXPECT_EQ(run({"C:QDRIVE.SLF"}), "C:QDRIVE.SLF converted to C:QDRIVE.SLF\n");
  EXPECT_EQ(readFileBytes(path("QDRIVE.SLF")), s.v2);
  ASSERT_TRUE(fileExists(path("QDRIVE.BAK")));
  EXPECT_EQ(readFileBytes(path("QDRIVE.BAK")), s.v1);
  EXPECT_EQ(platform.lastCommandOutput, "        1 file(s) copied");
}

TEST_F(QuendirTest, ReportLines) {
  writeFile(path("OLD.SLF"), makeSample(true).v1);
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // A wrong extension ends the run at once, so its line stands alone; a missing file only fails,
  // and the closing "None to convert" still follows. The extension is reported in upper case, and
  // a name without one leaves two blanks in the line.
  const Case cases[] = {
      {{"OLD.SLF", "NEW.TXT"}, "Invalid file extension: .TXT - should be SLF\n"},
      {{"OLD"}, "Invalid file extension:  - should be SLF\n"},
      {{"old.txt"}, "Invalid file extension: .TXT - should be SLF\n"},
      {{"MISSING.SLF"}, "SLF file: MISSING.SLF not found\nNone to convert\n"},
      {{"MISSING.SLF", "X.SLF"}, "SLF file: MISSING.SLF not found\nNone to convert\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.args, 1), c.out) << c.args[0];
  EXPECT_EQ(readFileBytes(path("OLD.SLF")), makeSample(true).v1);  // nothing converted
  EXPECT_FALSE(fileExists(path("NEW.TXT")));
}

TEST_F(QuendirTest, LowerCaseExtensionIsALayoutFile) {
  writeFile(path("low.slf"), makeSample(true).v1);
  EXPECT_EQ(run({"low.slf"}), "low.slf converted to low.slf\n");
  EXPECT_EQ(readFileBytes(path("low.slf")), makeSample(true).v2);
}

TEST_F(QuendirTest, SecondConversionFindsNothingToDo) {
  writeFile(path("TWICE.SLF"), makeSample(true).v1);
  EXPECT_EQ(run({"TWICE.SLF"}), "TWICE.SLF converted to TWICE.SLF\n");
  const std::vector<uint8_t> converted = readFileBytes(path("TWICE.SLF"));
  // The signature is found first, so the second run succeeds without writing. Had it saved again,
  // the backup would now hold version 2 and the original would be lost.
  EXPECT_EQ(run({"TWICE.SLF"}), "None to convert\n");
  EXPECT_EQ(readFileBytes(path("TWICE.SLF")), converted);
  EXPECT_EQ(readFileBytes(path("TWICE.BAK")), makeSample(true).v1);
}

TEST_F(QuendirTest, CountsThatDisagreeAreSkippedSilently) {
  std::vector<uint8_t> v1 = makeSample(true).v1;
  v1[104] = 2;  // two fields claimed, one held
  writeFile(path("BAD.SLF"), v1);
  // Exit code 1 without a message box: the reader refuses such a file in silence, unlike the short
  // files in the tests below, which do bring up a box.
  EXPECT_EQ(run({"BAD.SLF"}, 1), "None to convert\n");
  EXPECT_EQ(readFileBytes(path("BAD.SLF")), v1);
  EXPECT_FALSE(fileExists(path("BAD.BAK")));
  EXPECT_EQ(backend.presentCount(), 0);
}

TEST_F(QuendirTest, ReadErrorShowsTheTimedMessageBox) {
  writeFile(path("SHORT.SLF"), std::vector<uint8_t>(149, 0x1F));
  std::string shown;
  // The probe must run while the box is up. The box closes by itself after about a second, so 300
  // ms falls well inside it; after the run the row could not be relied on.
  backend.at(300).call([&] { shown = backend.row(22); });
  EXPECT_EQ(run({"SHORT.SLF"}, 1), "None to convert\n");
  EXPECT_NE(shown.find("Error reading from Screen Layout File"), std::string::npos) << shown;
  EXPECT_GE(backend.nowMs(), 999u);  // the box stayed its time
  EXPECT_FALSE(fileExists(path("SHORT.BAK")));
}

TEST_F(QuendirTest, EachReadErrorHasItsBoxAndTheTerminalIsGivenBack) {
  writeFile(path("A.SLF"), std::vector<uint8_t>(149, 0x1F));
  writeFile(path("B.SLF"), std::vector<uint8_t>(150, 0x1F));
  std::vector<std::string> shown;
  // Two boxes of about a second follow each other, so 500 ms lies in the first and 1500 ms in the
  // second. The second one goes through the path that resumes the suspended terminal.
  for (uint64_t t : {500u, 1500u}) backend.at(t).call([&] { shown.push_back(backend.row(22)); });
  EXPECT_EQ(run({"ALL"}, 1), "None to convert\n");
  ASSERT_EQ(shown.size(), 2u);
  for (const std::string& row : shown)
    EXPECT_NE(row.find("Error reading from Screen Layout File"), std::string::npos) << row;
  EXPECT_EQ(backend.suspends(), 2);  // after each box, before the next report line
}

TEST_F(QuendirTest, KeyEndsTheMessageEarly) {
  writeFile(path("SHORT.SLF"), std::vector<uint8_t>(200, 0x1F));
  backend.at(100).key(0x1C0D);
  EXPECT_EQ(run({"SHORT.SLF"}, 1), "None to convert\n");
  // Left alone the box would stay for about a second, so ending before 500 ms shows that the key
  // at 100 ms closed it.
  EXPECT_LT(backend.nowMs(), 500u);
}

TEST_F(QuendirTest, MouseClickEndsTheMessageEarly) {
  writeFile(path("SHORT.SLF"), std::vector<uint8_t>(200, 0x1F));
  // Row 22 is where the box stands. The click also shows that the mouse driver was set up for the
  // first message, since the converter does not do so earlier.
  backend.at(100).click(30, 22);
  EXPECT_EQ(run({"SHORT.SLF"}, 1), "None to convert\n");
  EXPECT_LT(backend.nowMs(), 500u);
}

TEST_F(QuendirTest, WithoutDisplayTheMessageGoesToStandardError) {
  struct NoDisplay : HeadlessBackend {
    bool hasDisplay() override { return false; }
  } quiet;
  // Needs a platform of its own on the backend without a display, so it calls runQuendirTo
  // directly instead of run(), which uses the fixture's platform.
  Platform batch(quiet);
  writeFile(path("SHORT.SLF"), std::vector<uint8_t>(10, 0x1F));
  std::ostringstream out;
  testing::internal::CaptureStderr();
  runQuendirTo(batch, {"SHORT.SLF"}, out);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error reading from Screen Layout File\n");
  EXPECT_EQ(out.str(), "None to convert\n");
  EXPECT_EQ(quiet.presentCount(), 0);
}

TEST_F(QuendirTest, AllConvertsEveryVersion1FileOfTheDirectory) {
  for (const char* word : {"ALL", "all", "All"}) {
    // Clears converted files and backups of the previous spelling, so that each round starts from
    // version 1 files.
    for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(e);
    writeFile(path("A.SLF"), makeSample(true).v1);
    writeFile(path("b.slf"), makeSample(false).v1);
    writeFile(path("C.SLF"), version2Empty());
    writeFile(path("D.TXT"), makeSample(true).v1);
    std::filesystem::create_directory(path("DIR.SLF"));
    // ALL ignores a second parameter, which would otherwise end the run for its extension. DIR.SLF
    // matches the pattern but is no file: it is told, yet the exit code stays 0. C.SLF is version
    // 2 already and gets no line. Upper case sorts before lower case, so b.slf comes last.
    EXPECT_EQ(run({word, "IGNORED.TXT"}),
              "A.SLF converted to A.SLF\n"
              "SLF file: DIR.SLF not found\n"
              "b.slf converted to b.slf\n");
    EXPECT_EQ(readFileBytes(path("A.SLF")), makeSample(true).v2);
    EXPECT_EQ(readFileBytes(path("b.slf")), makeSample(false).v2);
    EXPECT_EQ(readFileBytes(path("C.SLF")), version2Empty());
    EXPECT_FALSE(fileExists(path("C.BAK")));
    EXPECT_EQ(readFileBytes(path("D.TXT")), makeSample(true).v1);
  }
}

TEST_F(QuendirTest, AllInADirectoryWithoutLayoutFiles) {
  writeFile(path("NOTES.TXT"), {'x'});
  EXPECT_EQ(run({"ALL"}), "None to convert\n");
  writeFile(path("DONE.SLF"), version2Empty());
  EXPECT_EQ(run({"ALL"}), "None to convert\n");
}

TEST_F(QuendirTest, EachFileConvertsAsItWouldAlone) {
  // A file with the second block is converted before one without it; the second must get
  // the defaults, not the first file's values.
  writeFile(path("A.SLF"), makeSample(true).v1);
  writeFile(path("B.SLF"), makeSample(false).v1);
  run({"ALL"});
  EXPECT_EQ(readFileBytes(path("B.SLF")), makeSample(false).v2);
}

TEST_F(QuendirTest, ASmallFileAfterALargeOneConvertsAsItWouldAlone) {
  // The large one fills every table well past the small one's entries.
  Header h;
  for (int n = 0; n < 10; ++n) h.dbfNames[n] = "BIG" + std::to_string(n);
  h.fieldCount = 200, h.titleCount = 120, h.boxCount = 60;
  h.screenCount = 20, h.menuCount = 40;
  // Spreads the 40 menus over the 20 screens twice: m 0 gives screen 1, 19 gives 20, 20 gives 1
  // again.
  for (int m = 0; m < 40; ++m) h.menuScreen[m] = static_cast<uint8_t>(m % 20 + 1);
  for (int k = 0; k < 16; ++k) h.auxBytes[k] = 0xC3;
  std::vector<uint8_t> big = layout_bytes::v1Header(h, true, 0xAA);
  for (int i = 1; i <= 200; ++i)
    append(big, Record{.name = "F" + std::to_string(i),
                       .text = "Prompt " + std::to_string(i),
                       .kind = 'N',
                       .width = 9,
                       .rect = {40, 3, 48, 3},
                       .promptRect = {20, 3, 38, 3},
                       .screen = static_cast<uint8_t>(i % 20 + 1)}
                    .bytes(0xAA));
  for (int i = 1; i <= 120; ++i)
    append(big, Record{.text = "Title " + std::to_string(i),
                       .kind = 'Z',
                       .rect = {1, 2, 9, 2},
                       .screen = 3,
                       .extra = 40}
                    .bytes(0xAA));
  for (int i = 1; i <= 60; ++i)
    append(big, Record{.kind = 'X', .rect = {1, 1, 80, 25}, .screen = 4, .extra = 0x4F}.bytes());
  writeFile(path("A.SLF"), big);
  writeFile(path("B.SLF"), makeSample(false).v1);
  EXPECT_EQ(run({"ALL"}), "A.SLF converted to A.SLF\nB.SLF converted to B.SLF\n");
  // A version 2 file is a 504 byte header plus 109 bytes a record; 200 fields, 120 titles and 60
  // boxes make 380 records.
  EXPECT_EQ(readFileBytes(path("A.SLF")).size(), 504u + 109u * 380u);
  EXPECT_EQ(readFileBytes(path("B.SLF")), makeSample(false).v2);
  writeFile(path("ALONE.SLF"), makeSample(false).v1);
  // A new run starts with a new Layout, so its result is free of anything the large file left
  // behind.
  run({"ALONE.SLF"});
  EXPECT_EQ(readFileBytes(path("ALONE.SLF")), readFileBytes(path("B.SLF")));
}

TEST_F(QuendirTest, NamesWithBlanksInAllMode) {
  writeFile(path("my layout.SLF"), makeSample(true).v1);
  // Names found by ALL are only trimmed at the ends. Given as a parameter, the same name would
  // lose its inner blank and become "mylayout.SLF".
  EXPECT_EQ(run({"ALL"}), "my layout.SLF converted to my layout.SLF\n");
  EXPECT_EQ(platform.lastCommandOutput, "        1 file(s) copied");
  EXPECT_EQ(readFileBytes(path("my layout.SLF")), makeSample(true).v2);
  EXPECT_EQ(readFileBytes(path("my layout.BAK")), makeSample(true).v1);
}

TEST_F(QuendirTest, ManyFilesInOneRun) {
  const Sample s = makeSample(true);
  for (int i = 0; i < 300; ++i) writeFile(path("L" + std::to_string(1000 + i) + ".SLF"), s.v1);
  const std::string out = run({"ALL"});
  // One line for each file and nothing else, so no file was skipped and no other message crept in.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 300);
  // A sample is enough for the contents: steps of 37 check nine files, from L1000 to L1296.
  for (int i = 0; i < 300; i += 37) {
    const std::string name = "L" + std::to_string(1000 + i);
    EXPECT_EQ(readFileBytes(path(name + ".SLF")), s.v2) << name;
    EXPECT_EQ(readFileBytes(path(name + ".BAK")), s.v1) << name;
  }
}

// A failing file step must never cost the original, whether the COPY made the backup or
// the writer had to; the report says "converted" exactly when the new file is whole.
TEST_F(QuendirTest, FailingStepsNeverLoseTheOriginal) {
  const Sample s = makeSample(true);
  struct Case {
    DosOp op;
    const char* hostName;
  };
  for (bool copyFails : {false, true}) {
    for (const Case c : {Case{DosOp::Delete, "ORIG.BAK"}, Case{DosOp::Rename, "ORIG.SLF"},
                         Case{DosOp::Create, "ORIG.SLF"}, Case{DosOp::Write, "ORIG.SLF"}}) {
      const std::string what =
          std::to_string(static_cast<int>(c.op)) + (copyFails ? " without copy" : " with copy");
      writeFile(path("ORIG.SLF"), s.v1);
      writeFile(path("ORIG.BAK"), {'o', 'l', 'd'});
      // An earlier run's backup of this file, so the new one may take its place.
      ASSERT_EQ(platform.dos.files().setMark(path("ORIG.BAK"), "kovar.backup-of", "ORIG.SLF"), 0);
      // Denies one kind of operation on host paths ending in the chosen name, and in the second
      // round copies of any file as well. Operations on other names go through.
      platform.dos.fault = [c, copyFails](DosOp op, const std::string& host) {
        if (copyFails && op == DosOp::Copy) return DosResult::AccessDenied;
        return op == c.op && host.ends_with(c.hostName) ? DosResult::AccessDenied : DosResult::Ok;
      };
      const std::string out = run({"ORIG.SLF"});
      platform.dos.fault = nullptr;
      const bool converted = readFileBytes(path("ORIG.SLF")) == s.v2;
      if (converted) {
        EXPECT_EQ(out, "ORIG.SLF converted to ORIG.SLF\n") << what;
      } else {
        EXPECT_TRUE(out.starts_with("SLF file: ORIG.SLF could not be written - ")) << what << out;
      }
      // The version 1 contents are in the file itself or in its backup.
      const bool inPlace = readFileBytes(path("ORIG.SLF")) == s.v1;
      const bool inBackup = readFileBytes(path("ORIG.BAK")) == s.v1;
      EXPECT_TRUE(inPlace || inBackup) << what;
      if (converted) {
        EXPECT_TRUE(inBackup) << what;
      }
    }
  }
}

TEST_F(QuendirTest, FailingCopyStillKeepsTheBackup) {
  const Sample s = makeSample(true);
  writeFile(path("ORIG.SLF"), s.v1);
  platform.dos.fault = [](DosOp op, const std::string&) {
    return op == DosOp::Copy ? DosResult::AccessDenied : DosResult::Ok;
  };
  // The backup is the writer's own (a second name of the old file), no COPY's.
  EXPECT_EQ(run({"ORIG.SLF"}), "ORIG.SLF converted to ORIG.SLF\n");
  // The count line depends on the save having made a backup, not on a Copy operation, so it reads
  // the same with copying denied.
  EXPECT_EQ(platform.lastCommandOutput, "        1 file(s) copied");
  EXPECT_EQ(readFileBytes(path("ORIG.BAK")), s.v1);
}

// A file that cannot be read (mode 000 for another user) is named with the reason, alone and
// in ALL; the run says it failed.
TEST_F(QuendirTest, UnreadableFileIsNamedWithTheReason) {
  const Sample s = makeSample(true);
  writeFile(path("SECRET.SLF"), s.v1);
  writeFile(path("OPEN.SLF"), s.v1);
  // A fault and not real file modes, since a test run as root could open a file of mode 000.
  platform.dos.fault = [](DosOp op, const std::string& host) {
    return op == DosOp::Open && host.ends_with("SECRET.SLF") ? DosResult::AccessDenied
                                                             : DosResult::Ok;
  };
  EXPECT_EQ(run({"SECRET.SLF"}, 1),
            "SLF file: SECRET.SLF cannot be read - Permission denied - not converted\n");
  // The failure does not stop the run: the other file is still converted, and the exit code tells
  // of the one that failed.
  const std::string all = run({"ALL"}, 1);
  EXPECT_NE(all.find("SLF file: SECRET.SLF cannot be read - Permission denied - not converted\n"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("OPEN.SLF converted to OPEN.SLF\n"), std::string::npos) << all;
  // An unreadable file counts as one to convert, so the closing line must stay away.
  EXPECT_EQ(all.find("None to convert"), std::string::npos) << all;
  platform.dos.fault = nullptr;
  EXPECT_EQ(readFileBytes(path("SECRET.SLF")), s.v1);
}

}  // namespace
