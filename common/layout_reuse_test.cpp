// A layout read over another one (the converter reads every file of a run into one layout)
// keeps nothing of the one before: each entry, count and name is what a fresh read gives.
#include <gtest/gtest.h>

#include <string>

#include "common/layout_file.h"
#include "common/layout_file_test_bytes.h"
#include "common/layout_file_test_support.h"
#include "common/layout_file_v1.h"

using layout_bytes::append;
using layout_bytes::Header;
using layout_bytes::Record;
using layout_test::Session;
using layout_test::writeFile;

namespace {

// The quotes tell an empty prompt, shown as '', from one that was never allocated.
std::string promptOf(const std::unique_ptr<PromptText>& p) {
  return p ? "'" + p->str() + "'" : "none";
}
std::string textOf(const std::unique_ptr<TitleText>& t) {
  return t ? "'" + t->str() + "'" : "none";
}

// Every entry of every table, not only those the counts cover.
void expectSameLayout(const Layout& got, const Layout& want) {
  EXPECT_EQ(got.screenCount, want.screenCount);
  EXPECT_EQ(got.fieldCount, want.fieldCount);
  EXPECT_EQ(got.titleCount, want.titleCount);
  EXPECT_EQ(got.boxCount, want.boxCount);
  EXPECT_EQ(got.menuCount, want.menuCount);
  // The tables are used from 1, so entry 0 is not compared. Going on to kMaxFields is what finds
  // leftovers: after a small file, the old entries lie beyond the new count.
  for (int f = 1; f <= kMaxFields; ++f) {
    const LayoutField &a = got.fields[f], &b = want.fields[f];
    // One check for each entry keeps a failure to one line that names the field and shows what was
    // left in it.
    EXPECT_TRUE(a.screen == b.screen && a.alias == b.alias && a.name == b.name &&
                a.type == b.type && a.width == b.width && a.decimals == b.decimals &&
                promptOf(a.prompt) == promptOf(b.prompt))
        << "field " << f << ": " << a.name.str() << " " << promptOf(a.prompt);
  }
  for (int k = 1; k <= kMaxItems; ++k) {
    const LayoutItem &a = got.items[k], &b = want.items[k];
    // Neither layout may have a window on any item, so windows are required to be absent rather
    // than compared.
    EXPECT_TRUE(a.left == b.left && a.right == b.right && a.top == b.top &&
                a.bottom == b.bottom && !a.window && !b.window)
        << "item " << k;
  }
  for (int t = 1; t <= kMaxTitles; ++t) {
    const LayoutTitle &a = got.titles[t], &b = want.titles[t];
    EXPECT_TRUE(a.left == b.left && a.right == b.right && a.row == b.row &&
                a.screen == b.screen && a.menu == b.menu && textOf(a.text) == textOf(b.text))
        << "title " << t << ": " << textOf(a.text);
  }
  for (int n = 1; n <= kMaxBoxes; ++n) {
    const LayoutBox &a = got.boxes[n], &b = want.boxes[n];
    EXPECT_TRUE(a.left == b.left && a.right == b.right && a.top == b.top &&
                a.bottom == b.bottom && a.screen == b.screen && a.attr == b.attr)
        << "box " << n;
  }
  for (int m = 1; m <= kMaxMenus; ++m) {
    EXPECT_EQ(got.menuScreen[m], want.menuScreen[m]) << "menu " << m;
    EXPECT_EQ(got.menuAux[m], want.menuAux[m]) << "menu " << m;
  }
  for (int d = 1; d <= kMaxDbfFiles; ++d)
    EXPECT_EQ(got.dbfNames[d].view(), want.dbfNames[d].view()) << "DBF " << d;
  for (int k = 0; k < 16; ++k) EXPECT_EQ(got.auxBytes[k], want.auxBytes[k]) << "aux " << k;
  EXPECT_EQ(got.dbfDirectory.view(), want.dbfDirectory.view());
  EXPECT_EQ(got.dbfDirSeparator.view(), want.dbfDirSeparator.view());
}

// `fields` fields with prompts, `titles` titles (every third an option of a menu) and `boxes`
// boxes, spread over every screen; every menu and DBF name used.
Header fullHeader(int fields, int titles, int boxes) {
  Header h;
  // All 20 names are set for version 2; the version 1 image takes the first 10.
  for (int n = 0; n < 20; ++n) h.dbfNames[n] = "BIG" + std::to_string(n + 1);
  h.fieldCount = static_cast<uint16_t>(fields);
  h.titleCount = static_cast<uint8_t>(titles);
  h.boxCount = static_cast<uint8_t>(boxes);
  // 40 menus suit both versions, being the number whose screens a version 1 header stores.
  h.screenCount = 20, h.menuCount = 40;
  // Gives screens 1 to 20 over and over: menus 1 and 21 are both on screen 1. No value goes past
  // screenCount.
  for (int m = 0; m < 80; ++m) h.menuScreen[m] = static_cast<uint8_t>(m % 20 + 1);
  for (int m = 0; m < 80; ++m) h.menuAux[m] = static_cast<uint8_t>(m + 1);
  for (int k = 0; k < 16; ++k) h.auxBytes[k] = 0xC0;
  h.dbfDirectory = "C:\\BIG";
  return h;
}

// Matches fullHeader when given the same three numbers; the reader refuses a file whose header
// counts differ from its records. Every field gets a prompt, so the prompt entries are filled too.
std::vector<uint8_t> records(int fields, int titles, int boxes) {
  std::vector<uint8_t> out;
  for (int i = 1; i <= fields; ++i) {
    // i % 20 + 1 stays within 1 to 20: field 19 is on screen 20 and field 20 on screen 1.
    Record r{.alias = 1,
             .name = "F" + std::to_string(i),
             .text = "Prompt of field " + std::to_string(i),
             .kind = 'N',
             .width = 9,
             .decimals = 2,
             .rect = {30, 5, 38, 5},
             .promptRect = {10, 5, 28, 5},
             .screen = static_cast<uint8_t>(i % 20 + 1)};
    append(out, r.bytes(0x55));
  }
  for (int i = 1; i <= titles; ++i) {
    // Titles 3, 6, 9 and so on become menu options. Title 3 belongs to menu 4, title 39 to menu 40
    // and title 120 to menu 1, so the menu stays within the 40 of the header.
    Record r{.text = "Title " + std::to_string(i),
             .kind = i % 3 == 0 ? 'Y' : 'T',
             .rect = {2, 3, 20, 3},
             .screen = static_cast<uint8_t>(i % 20 + 1),
             .extra = static_cast<uint8_t>(i % 3 == 0 ? i % 40 + 1 : 0)};
    append(out, r.bytes(0x55));
  }
  for (int i = 1; i <= boxes; ++i) {
    Record r{.kind = 'X',
             .rect = {1, 1, 80, 25},
             .screen = static_cast<uint8_t>(i % 20 + 1),
             .extra = 0x4E};
    append(out, r.bytes(0x55));
  }
  return out;
}

// A small layout: one field, one title, one box on screen 1, no DBF names or menus.
Header smallHeader() {
  // What is not set here keeps the Header defaults: one screen, no menus, empty names and zero aux
  // bytes, all different from fullHeader.
  Header h;
  h.fieldCount = 1, h.titleCount = 1, h.boxCount = 1;
  return h;
}
std::vector<uint8_t> smallRecords() {
  std::vector<uint8_t> out;
  // This field has no prompt text, so a prompt left over from the big file's first field would
  // show up in the comparison.
  append(out, Record{.name = "ONE", .kind = 'C', .width = 3, .rect = {5, 5, 7, 5}, .screen = 1}
                  .bytes());
  append(out, Record{.text = "HEAD", .kind = 'T', .rect = {1, 1, 4, 1}, .screen = 1}.bytes());
  append(out, Record{.kind = 'X', .rect = {2, 2, 9, 9}, .screen = 1, .extra = 7}.bytes());
  return out;
}

class LayoutReuseTest : public layout_test::TempDirTest {};

// The big file goes to the version 1 limit for fields: 763 records and both blocks make 222 +
// 83167 = 83389 bytes, still under the reader's size limit. The small one has no second block, so
// nothing in it overwrites the old aux bytes of 0xC0; only the reset can clear them.
TEST_F(LayoutReuseTest, AVersion1LayoutReadAfterAFullOneKeepsNothingOfIt) {
  std::vector<uint8_t> big = layout_bytes::v1Header(fullHeader(255, 254, 254), true, 0x55);
  append(big, records(255, 254, 254));
  writeFile(path("BIG.SLF"), big);
  std::vector<uint8_t> small = layout_bytes::v1Header(smallHeader(), false);
  append(small, smallRecords());
  writeFile(path("SMALL.SLF"), small);

  Session both, alone;
  // Requiring Read, and the count after it, proves that the layout was really full before the
  // small file came.
  ASSERT_EQ(readLayoutFileV1Result(both.ctx, path("BIG.SLF")), LayoutReadV1::Read);
  ASSERT_EQ(both.layout->fieldCount, 255);
  ASSERT_TRUE(ReadLayoutFileV1(both.ctx, path("SMALL.SLF")));
  ASSERT_TRUE(ReadLayoutFileV1(alone.ctx, path("SMALL.SLF")));
  expectSameLayout(*both.layout, *alone.layout);
  // Both images use the same settings, so they can differ only through the layouts. The settings
  // themselves may differ, since presetByte and selectedLines outlive a read without a second
  // block.
  EXPECT_EQ(buildLayoutFileBytes(*both.layout, both.settings, 5),
            buildLayoutFileBytes(*alone.layout, both.settings, 5));
}

// Covers what version 1 cannot store: 512 fields, DBF names 11 to 20, menus 41 to 80, the menu aux
// bytes and the DBF directory.
TEST_F(LayoutReuseTest, AVersion2LayoutReadAfterAFullOneKeepsNothingOfIt) {
  std::vector<uint8_t> big = layout_bytes::v2Header(fullHeader(512, 254, 254));
  append(big, records(512, 254, 254));
  writeFile(path("BIG.SLF"), big);
  std::vector<uint8_t> small = layout_bytes::v2Header(smallHeader());
  append(small, smallRecords());
  writeFile(path("SMALL.SLF"), small);

  Session both, alone;
  ASSERT_TRUE(ReadLayoutFile(both.ctx, path("BIG.SLF")));
  // 512 does not fit in one byte, so this also shows that the count was read as a 16-bit value.
  ASSERT_EQ(both.layout->fieldCount, 512);
  ASSERT_TRUE(ReadLayoutFile(both.ctx, path("SMALL.SLF")));
  ASSERT_TRUE(ReadLayoutFile(alone.ctx, path("SMALL.SLF")));
  expectSameLayout(*both.layout, *alone.layout);
  // Writing both layouts out again also compares them as the writer sees them, beside the entry by
  // entry check.
  EXPECT_EQ(buildLayoutFileBytes(*both.layout, both.settings, 5),
            buildLayoutFileBytes(*alone.layout, both.settings, 5));
}

}  // namespace
