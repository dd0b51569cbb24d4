/*
 * Checks the version 1 reader, writer and conversion against file images put together from the
 * format tables. For reads, the fixture's file() writes an image into the scratch directory, and
 * the Session collects the layout, settings, messages and result to compare. The writer is tested
 * the other way round: its file is compared byte for byte with an expected image and then read
 * into a second Session. Header arrays count from 0 and the layout's tables from 1, so index 39 in
 * a Header is menu 40 in a Layout.
 */
#include "common/layout_file_v1.h"

#include <gtest/gtest.h>

#include "common/layout_file_test_bytes.h"
#include "common/layout_file_test_support.h"

using layout_bytes::append;
using layout_bytes::Header;
using layout_bytes::Record;
using layout_test::readFileBytes;
using layout_test::Session;
using layout_test::writeFile;

namespace {

const std::string kNotFound = "Screen Layout File not found";
const std::string kReadError = "Error reading from Screen Layout File";

class LayoutFileV1Test : public layout_test::TempDirTest {
 protected:
  // Writes a version 1 file from the tables, junk after every string's length.
  std::string file(const std::string& name, const Header& h, bool secondBlock,
                   const std::vector<Record>& records = {}, size_t extraBytes = 0) {
    // A reader that went past a string's length byte would pick up 0xAA and fail the name
    // comparisons.
    std::vector<uint8_t> bytes = layout_bytes::v1Header(h, secondBlock, 0xAA);
    for (const Record& r : records) append(bytes, r.bytes(0xAA));
    // The extra bytes come after the last record; fewer than 109 of them make a short record.
    bytes.resize(bytes.size() + extraBytes, 'X');
    writeFile(path(name), bytes);
    return path(name);
  }
  Session s;
};

// The smallest file that can be read: 149 + 73 = 222 bytes, with zero counts that agree with
// having no records.
TEST_F(LayoutFileV1Test, BothBlocksWithoutRecordsRead) {
  Header h;
  h.presetByte = 9, h.selectedLines = 50;
  // The first and last of the 16 bytes show that the copy starts and ends in the right place.
  h.auxBytes[0] = 0x11, h.auxBytes[15] = 0xFF;
  ASSERT_EQ(readFileBytes(file("A.SLF", h, true)).size(), 222u);
  EXPECT_TRUE(ReadLayoutFileV1(s.ctx, path("A.SLF")));
  EXPECT_EQ(s.settings.presetByte, 9);
  EXPECT_EQ(s.settings.selectedLines, 50);
  EXPECT_EQ(s.layout->auxBytes[0], 0x11);
  EXPECT_EQ(s.layout->auxBytes[15], 0xFF);
  EXPECT_TRUE(s.messages.empty());
}

TEST_F(LayoutFileV1Test, ShortFilesAreReadErrors) {
  Header h;
  // The first block alone, and a file without the second block shorter than both blocks.
  for (size_t extra : {size_t{0}, size_t{50}}) {
    // Both rounds share one Session, so the message of the first must go before the second is
    // checked. The files are 149 and 199 bytes long, both under 222.
    s.messages.clear();
    file("B.SLF", h, false, {}, extra);
    EXPECT_EQ(readLayoutFileV1Result(s.ctx, path("B.SLF")), LayoutReadV1::ReadError);
    EXPECT_EQ(s.messages, std::vector<std::string>{kReadError});
    EXPECT_NE(s.ctx.result, DosResult::Ok);
  }
}

TEST_F(LayoutFileV1Test, MissingFileIsReported) {
  EXPECT_FALSE(ReadLayoutFileV1(s.ctx, path("NONE.SLF")));
  EXPECT_EQ(s.messages, std::vector<std::string>{kNotFound});
}

// NotFound is given only when dos.exists says no, so this also shows that a directory does not
// count as an existing file and is never opened for reading.
TEST_F(LayoutFileV1Test, DirectoryIsNotAFile) {
  std::filesystem::create_directory(path("DIR.SLF"));
  EXPECT_EQ(readLayoutFileV1Result(s.ctx, path("DIR.SLF")), LayoutReadV1::NotFound);
}

// Without the second block the records start at byte 149. Four of them make the file 149 + 436 =
// 585 bytes long, well over the 222 that the reader demands in either form.
TEST_F(LayoutFileV1Test, WithoutSecondBlockTheRecordsFollowTheFirst) {
  Header h;
  h.fieldCount = 2, h.titleCount = 1, h.boxCount = 1;
  h.memoStyle = 3, h.screenCount = 2, h.menuCount = 40;
  // The last menu and the last DBF name that version 1 has, to catch a loop that stops one short.
  h.menuScreen[39] = 2;
  h.dbfNames[9] = "TENTH";
  file("C.SLF", h, false,
       {Record{.name = "CODE",
               .text = "Code",
               .kind = 'C',
               .width = 4,
               .rect = {10, 3, 13, 3},
               .promptRect = {4, 3, 8, 3},
               .screen = 1},
        Record{.name = "AMOUNT", .kind = 'N', .width = 8, .decimals = 2, .screen = 2},
        Record{.text = "Opt", .kind = 'Z', .rect = {1, 2, 3, 2}, .screen = 1, .extra = 3},
        Record{.kind = 'X', .rect = {1, 1, 80, 25}, .screen = 2, .extra = 0x4E}});
  // This file has no presetByte or selectedLines, so the values set here must still be there after
  // the read.
  s.settings.presetByte = 4, s.settings.selectedLines = 25;
  ASSERT_TRUE(ReadLayoutFileV1(s.ctx, path("C.SLF")));
  const Layout& l = *s.layout;
  EXPECT_EQ(s.settings.presetByte, 4);
  EXPECT_EQ(s.settings.selectedLines, 25);
  // The aux bytes, unlike those two settings, belong to the layout and go back to zero with the
  // reset.
  for (uint8_t b : l.auxBytes) EXPECT_EQ(b, 0);
  EXPECT_EQ(s.settings.memoStyle, 3);
  EXPECT_EQ(l.menuCount, 40);
  EXPECT_EQ(l.menuScreen[40], 2);
  EXPECT_EQ(l.dbfNames[10].view(), "TENTH");
  EXPECT_EQ(l.fieldCount, 2);
  EXPECT_EQ(l.fields[1].name.view(), "CODE");
  EXPECT_EQ(l.items[1].left, 10);
  // The prompt rectangle of field 1 is kept 512 entries after the rectangle of the field itself.
  EXPECT_EQ(l.items[513].left, 4);
  EXPECT_EQ(l.fields[2].decimals, 2);
  // Byte 105 of a record depends on its kind: the menu for an option, the attribute for a box.
  EXPECT_EQ(l.titles[1].menu, 3);
  EXPECT_EQ(l.boxes[1].attr, 0x4E);
  EXPECT_EQ(l.boxes[1].right, 80);
}

TEST_F(LayoutFileV1Test, CountsThatDisagreeAreReadButRefused) {
  Header h;
  h.fieldCount = 3;
  // Both records default to kind 'C', so two fields stand against a header count of 3.
  file("D.SLF", h, true, {Record{.name = "A"}, Record{.name = "B"}});
  EXPECT_EQ(readLayoutFileV1Result(s.ctx, path("D.SLF")), LayoutReadV1::Inconsistent);
  EXPECT_EQ(s.layout->fieldCount, 2);  // read all the same
  EXPECT_TRUE(s.messages.empty());
}

// 108 trailing bytes are one short of a record. They must neither be stored nor make the counts
// disagree, so the read still succeeds.
TEST_F(LayoutFileV1Test, ShortLastRecordIsDropped) {
  Header h;
  h.boxCount = 1;
  file("E.SLF", h, true, {Record{.kind = 'X', .screen = 1}}, 108);
  EXPECT_TRUE(ReadLayoutFileV1(s.ctx, path("E.SLF")));
  EXPECT_EQ(s.layout->boxCount, 1);
  EXPECT_EQ(s.layout->fieldCount, 0);
}

// Values a version 2 layout cannot hold: read, never written outside a table, refused.
TEST_F(LayoutFileV1Test, ValuesBeyondTheTablesAreRefused) {
  // Each case changes an otherwise consistent header and record list; the text names the case when
  // a check fails.
  struct Case {
    const char* what;
    std::function<void(Header&, std::vector<Record>&)> change;
  };
  const Case cases[] = {
      {"255 titles",
       [](Header& h, auto& r) {
         // 255 still fits the single count byte, but it is more titles than the layout's table
         // holds.
         h.titleCount = 255;
         r.assign(255, Record{.kind = 'T', .screen = 1});
       }},
      {"255 boxes",
       [](Header& h, auto& r) {
         h.boxCount = 255;
         r.assign(255, Record{.kind = 'X', .screen = 1});
       }},
      {"no screens", [](Header& h, auto&) { h.screenCount = 0; }},
      {"21 screens", [](Header& h, auto&) { h.screenCount = 21; }},
      {"81 menus", [](Header& h, auto&) { h.menuCount = 81; }},
      {"menu on screen 30", [](Header& h, auto&) { h.menuScreen[5] = 30; }},
      {"field on screen 21",
       [](Header& h, auto& r) {
         h.fieldCount = 1;
         // The header counts this one field correctly, so its screen number alone is at fault.
         r.push_back(Record{.kind = 'C', .screen = 21});
       }},
      {"option of menu 200",
       [](Header& h, auto& r) {
         h.titleCount = 1;
         r.push_back(Record{.kind = 'Y', .screen = 1, .extra = 200});
       }},
  };
  for (const Case& c : cases) {
    Header h;
    std::vector<Record> records;
    c.change(h, records);
    file("F.SLF", h, true, records);
    // The same Session serves every case, which works because each parse begins by resetting the
    // layout.
    EXPECT_EQ(readLayoutFileV1Result(s.ctx, path("F.SLF")), LayoutReadV1::Inconsistent) << c.what;
    EXPECT_LE(s.layout->titleCount, kMaxTitles);
    EXPECT_LE(s.layout->boxCount, kMaxBoxes);
  }
}

TEST_F(LayoutFileV1Test, ReadingAgainReleasesThePreviousLayout) {
  Header h;
  h.fieldCount = 2;
  file("G.SLF", h, true, {Record{.name = "A"}, Record{.name = "B"}});
  ASSERT_TRUE(ReadLayoutFileV1(s.ctx, path("G.SLF")));
  h.fieldCount = 1;
  file("H.SLF", h, true, {Record{.name = "C"}});
  ASSERT_TRUE(ReadLayoutFileV1(s.ctx, path("H.SLF")));
  EXPECT_EQ(s.layout->fieldCount, 1);
  EXPECT_FALSE(s.layout->fields[2].prompt);
  // Entry 2 lies beyond the new count of 1, so only a reset of the whole table clears the old
  // name.
  EXPECT_EQ(s.layout->fields[2].name.view(), "");
}

TEST_F(LayoutFileV1Test, WriterMatchesTheTablesAndReadsBack) {
  Layout& l = *s.layout;
  l.fieldCount = 1;
  l.fields[1].name = "NAME";
  l.fields[1].type = 'C';
  l.fields[1].width = 20;
  l.fields[1].screen = 1;
  l.fields[1].prompt = std::make_unique<PromptText>("Name");
  // Fields, prompts and titles take a single row, so top and bottom are equal.
  auto place = [](LayoutItem& i, uint8_t left, uint8_t right, uint8_t row) {
    i.left = left, i.right = right, i.top = row, i.bottom = row;
  };
  // Columns 10 to 29 are 20 wide, matching the field's width.
  place(l.items[1], 10, 29, 4);
  place(l.items[513], 4, 8, 4);
  l.titleCount = 1;
  l.titles[1].text = std::make_unique<TitleText>("Head");
  l.titles[1].left = 1, l.titles[1].right = 4, l.titles[1].row = 1, l.titles[1].screen = 1;
  // The count 41 is written as it stands, while only the first 40 menu screens follow it.
  l.menuCount = 41;
  l.menuScreen[40] = 1;
  l.menuScreen[41] = 1;  // not in version 1
  l.dbfNames[10] = "TEN";
  l.dbfNames[11] = "ELEVEN";  // not in version 1
  l.auxBytes[3] = 3;
  s.settings.presetByte = 6;
  s.dosMajor = 5;

  ASSERT_TRUE(WriteLayoutFileV1(s.ctx, path("W.SLF")));
  EXPECT_EQ(s.messages, std::vector<std::string>{"Screen saved to SLF"});

  Header h;
  // The writer takes colours from the settings, where they count from 1, so the Header defaults
  // have to be replaced.
  for (int k = 0; k < 8; ++k) h.colours[k] = s.settings.colours[k + 1];
  h.fieldCount = 1, h.titleCount = 1, h.menuCount = 41;
  h.menuScreen[39] = 1;
  h.dbfNames[9] = "TEN";
  h.auxBytes[3] = 3;
  h.presetByte = 6;
  // No junk byte here: the writer is expected to fill the rest of each string field with zeros.
  std::vector<uint8_t> expected = layout_bytes::v1Header(h, true);
  const auto& c = s.settings.colours;
  append(expected, Record{.number = 1,
                          .name = "NAME",
                          .text = "Name",
                          .kind = 'C',
                          .width = 20,
                          .rect = {10, 4, 29, 4},
                          .promptRect = {4, 4, 8, 4},
                          .screen = 1,
                          .colours = {c[2], c[4], c[3]}}
                       .bytes());
  // Numbers run on across kinds, so the title after one field is record 2. Its width is the length
  // of "Head", though the layout never set one.
  append(expected, Record{.number = 2,
                          .text = "Head",
                          .kind = 'T',
                          .width = 4,
                          .rect = {1, 1, 4, 1},
                          .screen = 1,
                          .colours = {c[5], c[8], c[7]}}
                       .bytes());
  EXPECT_EQ(readFileBytes(path("W.SLF")), expected);

  // A new Session, so what is checked below can only have come from the file.
  Session r;
  ASSERT_TRUE(ReadLayoutFileV1(r.ctx, path("W.SLF")));
  EXPECT_EQ(r.settings.presetByte, 6);
  EXPECT_EQ(r.layout->auxBytes[3], 3);
  EXPECT_EQ(r.layout->menuScreen[40], 1);
  // Menu 41 was set to screen 1 before the write; 0 here shows that its screen was not stored.
  EXPECT_EQ(r.layout->menuScreen[41], 0);
  EXPECT_EQ((*r.layout->titles[1].text).view(), "Head");
}

TEST_F(LayoutFileV1Test, WriterRefusesWhatVersion1CannotHold) {
  writeFile(path("BIG.SLF"), {'o', 'l', 'd'});
  Layout& l = *s.layout;
  // Raising the count alone is enough, as the writer refuses on the counts before it looks at any
  // entry.
  l.fieldCount = 256;
  EXPECT_FALSE(WriteLayoutFileV1(s.ctx, path("BIG.SLF")));
  EXPECT_EQ(s.messages, std::vector<std::string>{"Too many objects for a version 1 SLF file"});
  EXPECT_EQ(readFileBytes(path("BIG.SLF")), (std::vector<uint8_t>{'o', 'l', 'd'}));
  // With no backup and the old contents in place, the refusal is shown to come before any
  // renaming.
  EXPECT_FALSE(layout_test::fileExists(path("BIG.BAK")));

  // The largest count allowed. Now the save goes through, and the old contents move to BIG.BAK.
  l.fieldCount = 255;
  EXPECT_TRUE(WriteLayoutFileV1(s.ctx, path("BIG.SLF")));
  EXPECT_EQ(readFileBytes(path("BIG.BAK")), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

// The entries come in pairs on either side of each limit: 10 is kept and 11 cleared, 40 kept and
// 41 cleared. The aux byte of menu 1 goes as well, since version 1 has none for any menu.
TEST_F(LayoutFileV1Test, ConversionClearsWhatVersion1Lacks) {
  Layout& l = *s.layout;
  l.dbfNames[11] = "X";
  l.dbfNames[10] = "KEEP";
  l.menuScreen[41] = 3;
  l.menuScreen[40] = 4;
  l.menuAux[1] = 9;
  l.dbfDirectory = "C:\\D";
  l.dbfDirSeparator = "\\";
  s.dosMajor = 3;
  prepareV1LayoutForVersion2(l, s.dosMajor);
  EXPECT_EQ(l.dbfNames[11].view(), "");
  EXPECT_EQ(l.dbfNames[10].view(), "KEEP");
  EXPECT_EQ(l.menuScreen[41], 0);
  EXPECT_EQ(l.menuScreen[40], 4);
  EXPECT_EQ(l.menuAux[1], 0);
  EXPECT_EQ(l.dbfDirectory.view(), "");
  EXPECT_EQ(s.dosMajor, 5);
}

}  // namespace
