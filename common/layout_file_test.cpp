/*
 * Checks that layout files are written, read, refused and backed up as layout_file.h promises. The
 * expected bytes are put together from the Header and Record helpers rather than by the writer
 * under test, so a misplaced offset shows up as a difference. Layouts are filled through small
 * helpers into a Session, whose context goes to the write and read calls and whose messages and
 * flags are checked afterwards. The fixtures build on each other: one gives a temporary directory
 * and known colours, the next adds an old file with its backup for the save tests. Failing disk
 * steps are simulated by a fault function on the session's Dos object.
 */
#include "common/layout_file.h"

#include <gtest/gtest.h>

#include <random>

#include "common/layout_file_test_bytes.h"
#include "common/layout_file_test_support.h"

using layout_bytes::append;
using layout_bytes::Header;
using layout_bytes::Record;
using layout_test::readFileBytes;
using layout_test::Session;
using layout_test::writeFile;

namespace {

// Eight different values, so that a colour written to the wrong place changes the bytes. The
// record colours expected in sampleImage are picked from here by hand.
constexpr uint8_t kColours[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};

// The settings count colours from 1 and kColours counts from 0, hence the i - 1: colours[1]
// becomes 0x11 and colours[8] becomes 0x88.
void setColours(DesignerSettings& s) {
  for (int i = 1; i <= 8; ++i) s.colours[i] = kColours[i - 1];
}

// Both rectangles are given as left, top, right, bottom. The width is not passed but follows from
// the data columns, both ends included: columns 20 to 25 give 25 - 20 + 1 = 6. A field with an
// all-zero rectangle therefore gets width 1, not 0.
void addField(Layout& l, int f, uint8_t screen, char type, std::string_view name,
              std::string_view prompt, std::array<uint8_t, 4> data, std::array<uint8_t, 4> label) {
  LayoutField& field = l.fields[f];
  field.screen = screen;
  // The cast wraps above 255, so in the test with 300 fields, field 256 gets alias 0. Field
  // numbers below 256 are their own alias.
  field.alias = static_cast<uint8_t>(f);
  field.name = name;
  field.type = type;
  field.width = static_cast<uint8_t>(data[2] - data[0] + 1);
  field.decimals = type == 'N' ? 2 : 0;
  field.prompt = std::make_unique<PromptText>(prompt);
  LayoutItem& d = l.items[Layout::dataItem(f)];
  d.left = data[0], d.top = data[1], d.right = data[2], d.bottom = data[3];
  LayoutItem& p = l.items[Layout::promptItem(f)];
  p.left = label[0], p.top = label[1], p.right = label[2], p.bottom = label[3];
  // The count is raised to the highest number used and not incremented, so filling the same number
  // twice does not count it twice. A skipped number would still be counted.
  if (f > l.fieldCount) l.fieldCount = static_cast<uint16_t>(f);
}

// A title has one row but two columns. Menu 0 makes it a plain title, any other number an option
// of that menu; the expected images show this as kind T or Y. As with fields, the count follows
// the highest number used.
void addTitle(Layout& l, int t, std::string_view text, uint8_t left, uint8_t right, uint8_t row,
              uint8_t screen, uint8_t menu) {
  LayoutTitle& title = l.titles[t];
  title.text = std::make_unique<TitleText>(text);
  title.left = left, title.right = right, title.row = row, title.screen = screen, title.menu = menu;
  if (t > l.titleCount) l.titleCount = static_cast<uint16_t>(t);
}

// The rectangle is left, top, right, bottom. Screen 0 stands for a box that is on no screen, which
// the sample uses for the deleted one.
void addBox(Layout& l, int b, std::array<uint8_t, 4> rect, uint8_t screen, uint8_t attr) {
  LayoutBox& box = l.boxes[b];
  box.left = rect[0], box.top = rect[1], box.right = rect[2], box.bottom = rect[3];
  box.screen = screen, box.attr = attr;
  if (b > l.boxCount) l.boxCount = static_cast<uint16_t>(b);
}

// Two fields (one that did not fit), a title, a title on no screen, a menu option, a title
// whose columns are reversed, a box and a deleted box.
void fillSample(Layout& l) {
  addField(l, 1, 2, 'N', "CUSTNO", "Customer no", {20, 5, 25, 5}, {7, 5, 18, 5});
  addField(l, 2, 0, 'M', "NOTES", "NOTES", {0, 0, 0, 0}, {0, 0, 0, 0});
  addTitle(l, 1, "MAIN", 30, 33, 2, 1, 0);
  // Has real columns but screen 0. The writer must put zeros for the coordinates and still derive
  // the width from the columns, 19 - 10 + 1 = 10.
  addTitle(l, 2, "Unplaced", 10, 19, 4, 0, 0);
  addTitle(l, 3, "Option", 5, 10, 8, 1, 3);
  // Left is greater than right, so the width is 5 - 10 + 1 = -4, which is stored in one byte as
  // 252.
  addTitle(l, 4, "Odd", 10, 5, 9, 0, 0);
  addBox(l, 1, {2, 1, 78, 24}, 1, 0x1E);
  addBox(l, 2, {0, 3, 0, 9}, 0, 0x07);
  l.screenCount = 2;
  l.menuCount = 3;
  l.menuScreen[3] = 1;
  l.dbfNames[1] = "CUSTOMER";
  l.dbfNames[2] = "ORDERS";
}

// The same sample, from the tables: what the file must hold.
std::vector<uint8_t> sampleImage() {
  // Must be kept in step with fillSample by hand: a change to the sample there needs the matching
  // record or header value here. Records stand in the order fields, titles, boxes, and their
  // numbers run on across the kinds from 1 to 8.
  Header h;
  for (int k = 0; k < 8; ++k) h.colours[k] = kColours[k];
  h.fieldCount = 2, h.titleCount = 4, h.boxCount = 2;
  h.screenCount = 2, h.menuCount = 3;
  // Header arrays in the test helper count from 0, the layout's tables from 1, so index 2 here is
  // menu 3 of the sample. The DBF names below shift in the same way.
  h.menuScreen[2] = 1;
  h.dbfNames[0] = "CUSTOMER";
  h.dbfNames[1] = "ORDERS";
  std::vector<uint8_t> file = layout_bytes::v2Header(h);

  // A field record takes settings colours 2, 4 and 3 and a title record colours 5, 8 and 7, in
  // that order and not ascending. A box record has colour 6 followed by two zeros.
  const uint8_t fieldColours[3] = {0x22, 0x44, 0x33};
  const uint8_t titleColours[3] = {0x55, 0x88, 0x77};
  Record f1{.number = 1,
            .alias = 1,
            .name = "CUSTNO",
            .text = "Customer no",
            .kind = 'N',
            .width = 6,
            .decimals = 2,
            .rect = {20, 5, 25, 5},
            .promptRect = {7, 5, 18, 5},
            .screen = 2};
  Record f2{.number = 2, .alias = 2, .name = "NOTES", .text = "NOTES", .kind = 'M', .width = 1};
  Record t1{
      .number = 3, .text = "MAIN", .kind = 'T', .width = 4, .rect = {30, 2, 33, 2}, .screen = 1};
  // The rectangle is left at its default because the title is on no screen, while the width of 10
  // is still expected.
  Record t2{.number = 4, .text = "Unplaced", .kind = 'T', .width = 10};
  Record t3{.number = 5,
            .text = "Option",
            .kind = 'Y',
            .width = 6,
            .rect = {5, 8, 10, 8},
            .screen = 1,
            .extra = 3};
  Record t4{.number = 6, .text = "Odd", .kind = 'T', .width = 252};
  // For a box the extra byte holds its attribute, where a menu option holds its menu number. The
  // width is 78 - 2 + 1 = 77.
  Record b1{.number = 7,
            .kind = 'X',
            .width = 77,
            .rect = {2, 1, 78, 24},
            .screen = 1,
            .extra = 0x1E,
            .colours = {0x66, 0, 0}};
  Record b2{.number = 8, .kind = 'X', .width = 1, .extra = 0x07, .colours = {0x66, 0, 0}};
  for (Record* r : {&f1, &f2}) std::copy(fieldColours, fieldColours + 3, r->colours);
  for (Record* r : {&t1, &t2, &t3, &t4}) std::copy(titleColours, titleColours + 3, r->colours);
  for (const Record* r : {&f1, &f2, &t1, &t2, &t3, &t4, &b1, &b2}) append(file, r->bytes());
  return file;
}

// googletest makes a new fixture object for each test, so a layout or fault function set in one
// test does not reach the next.
class LayoutFileTest : public layout_test::TempDirTest {
 protected:
  void SetUp() override {
    // The base fixture has to be set up before anything else here, since derived fixtures and
    // tests write files through path().
    TempDirTest::SetUp();
    setColours(s.settings);
  }
  Session s;
};

TEST_F(LayoutFileTest, EmptyLayoutIsTheHeaderAlone) {
  const std::string target = path("EMPTY.SLF");
  ASSERT_TRUE(WriteLayoutFile(s.ctx, target, true));
  const std::vector<uint8_t> file = readFileBytes(target);
  ASSERT_EQ(file.size(), 504u);
  Header h;
  for (int k = 0; k < 8; ++k) h.colours[k] = kColours[k];
  EXPECT_EQ(file, layout_bytes::v2Header(h));
  // Checked at fixed offsets as well as through v2Header, so that a mistake shared by writer and
  // helper would still be noticed. The four marker bytes at 498 to 501 are followed by the DOS
  // major version in a 16-bit place, 5 and 0, which ends the header at 504.
  EXPECT_EQ(std::string(file.begin() + 498, file.begin() + 502), "END$");
  EXPECT_EQ(file[502], 5);
  EXPECT_EQ(file[503], 0);
  EXPECT_TRUE(s.messages.empty());  // quiet
}

// Writes with quiet off, so exactly one message is expected along with the file.
TEST_F(LayoutFileTest, SampleLayoutMatchesTheTablesByteForByte) {
  fillSample(*s.layout);
  const std::string target = path("SAMPLE.SLF");
  ASSERT_TRUE(WriteLayoutFile(s.ctx, target, false));
  EXPECT_EQ(readFileBytes(target), sampleImage());
  EXPECT_EQ(s.messages, std::vector<std::string>{"Screen saved to SLF"});
  EXPECT_EQ(s.ctx.result, DosResult::Ok);
}

// Gives the settings distinct, recognisable values, because two neighbours holding the same
// default could change places unnoticed. The image is built in memory; no file is involved.
TEST_F(LayoutFileTest, HeaderSettingsSitAtTheirOffsets) {
  DesignerSettings& st = s.settings;
  st.backgroundChar = 0xB0, st.extendedLines = true, st.memoStyle = 3, st.promptGap = 2;
  st.monoColours = true, st.defaultBoxAttr = 0x4F, st.presetByte = 9, st.selectedLines = 43;
  s.dosMajor = 6;
  Layout& l = *s.layout;
  for (int n = 1; n <= 20; ++n) l.dbfNames[n] = "DB" + std::to_string(n);
  // The remainder keeps every value within 0 to 20, the screens a layout may have: menu 20 gets
  // screen 20, menu 21 gets 0 and menu 80 gets 17.
  for (int m = 1; m <= 80; ++m) l.menuScreen[m] = static_cast<uint8_t>(m % 21);
  // Starts at 200 so the values cannot be mistaken for screen numbers, and stays below 250 to fit
  // a byte: menu 80 gets 200 + 30 = 230.
  for (int m = 1; m <= 80; ++m) l.menuAux[m] = static_cast<uint8_t>(200 + m % 50);
  for (int k = 0; k < 16; ++k) l.auxBytes[k] = static_cast<uint8_t>(0xA0 + k);
  l.dbfDirectory = "C:\\DATA\\SALES";
  l.screenCount = 20, l.menuCount = 80;

  Header h;
  for (int k = 0; k < 8; ++k) h.colours[k] = kColours[k];
  h.backgroundChar = 0xB0, h.extendedLines = 1, h.memoStyle = 3, h.promptGap = 2;
  h.monoColours = 1, h.defaultBoxAttr = 0x4F, h.presetByte = 9, h.selectedLines = 43;
  h.dosMajor = 6, h.screenCount = 20, h.menuCount = 80;
  for (int n = 0; n < 20; ++n) h.dbfNames[n] = "DB" + std::to_string(n + 1);
  for (int m = 0; m < 80; ++m) h.menuScreen[m] = static_cast<uint8_t>((m + 1) % 21);
  for (int m = 0; m < 80; ++m) h.menuAux[m] = static_cast<uint8_t>(200 + (m + 1) % 50);
  for (int k = 0; k < 16; ++k) h.auxBytes[k] = static_cast<uint8_t>(0xA0 + k);
  h.dbfDirectory = "C:\\DATA\\SALES";
  EXPECT_EQ(buildLayoutFileBytes(l, st, s.dosMajor), layout_bytes::v2Header(h));
}

// A record's number occupies 16 bits but counts only modulo 256, while the field count in the
// header is a full 16-bit value. With 300 fields and one title, record 256 holds 0, record 257
// holds 1 and the title, record 301, holds 45.
TEST_F(LayoutFileTest, RecordNumbersCountModulo256) {
  Layout& l = *s.layout;
  for (int f = 1; f <= 300; ++f) addField(l, f, 1, 'C', "F", "F", {1, 1, 1, 1}, {1, 1, 1, 1});
  addTitle(l, 1, "T", 1, 1, 1, 1, 0);
  const std::vector<uint8_t> file = buildLayoutFileBytes(l, s.settings, 5);
  ASSERT_EQ(file.size(), 504u + 109u * 301u);
  // Takes the record's position counted from 1, so record 1 starts right after the header at 504
  // and record 2 at 613.
  auto number = [&](size_t record) { return getLE16(file.data() + 504 + 109 * (record - 1)); };
  EXPECT_EQ(number(1), 1);
  EXPECT_EQ(number(255), 255);
  EXPECT_EQ(number(256), 0);
  EXPECT_EQ(number(257), 1);
  EXPECT_EQ(number(301), 301 % 256);
  EXPECT_EQ(getLE16(file.data() + 198), 300);
}

TEST_F(LayoutFileTest, TwoSavesOfOneLayoutAreIdentical) {
  fillSample(*s.layout);
  // A prompt shortened in place must not leave its old tail in the file.
  s.layout->fields[1].prompt->assign("Customer number, long");
  s.layout->fields[1].prompt->assign("Cust");
  ASSERT_TRUE(WriteLayoutFile(s.ctx, path("A.SLF"), true));
  ASSERT_TRUE(WriteLayoutFile(s.ctx, path("B.SLF"), true));
  EXPECT_EQ(readFileBytes(path("A.SLF")), readFileBytes(path("B.SLF")));
}

TEST_F(LayoutFileTest, RoundTripKeepsEveryValue) {
  fillSample(*s.layout);
  s.layout->auxBytes[7] = 0x5A;
  s.layout->menuAux[3] = 0x42;
  s.layout->dbfNames[20] = "LAST";
  s.layout->dbfDirectory = "D:\\X";
  s.settings.presetByte = 7;
  ASSERT_TRUE(WriteLayoutFile(s.ctx, path("R.SLF"), true));

  // A second session reads the file, so a value found there can only have come from the file and
  // not from the layout that was saved.
  Session r;
  ASSERT_TRUE(ReadLayoutFile(r.ctx, path("R.SLF")));
  EXPECT_TRUE(r.boxEditFlag);
  const Layout& l = *r.layout;
  EXPECT_EQ(l.fieldCount, 2);
  EXPECT_EQ(l.titleCount, 4);
  EXPECT_EQ(l.boxCount, 2);
  EXPECT_EQ(l.screenCount, 2);
  EXPECT_EQ(l.menuCount, 3);
  EXPECT_EQ(l.menuScreen[3], 1);
  EXPECT_EQ(l.menuAux[3], 0x42);
  EXPECT_EQ(l.auxBytes[7], 0x5A);
  EXPECT_EQ(l.dbfNames[1].view(), "CUSTOMER");
  EXPECT_EQ(l.dbfNames[20].view(), "LAST");
  EXPECT_EQ(l.dbfDirectory.view(), "D:\\X");
  // The test never sets the separator; reading a file with a directory sets it. With an empty
  // directory it stays empty, as the junk test below expects.
  EXPECT_EQ(l.dbfDirSeparator.view(), "\\");
  EXPECT_EQ(r.settings.presetByte, 7);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(r.settings.colours[k], kColours[k - 1]);

  const LayoutField& f = l.fields[1];
  EXPECT_EQ(f.screen, 2);
  EXPECT_EQ(f.alias, 1);
  EXPECT_EQ(f.name.view(), "CUSTNO");
  EXPECT_EQ(f.type, 'N');
  EXPECT_EQ(f.width, 6);
  EXPECT_EQ(f.decimals, 2);
  ASSERT_TRUE(f.prompt);
  EXPECT_EQ((*f.prompt).view(), "Customer no");
  EXPECT_EQ(l.items[1].left, 20);
  EXPECT_EQ(l.items[1].right, 25);
  // The items table holds the data rectangles first and the prompt rectangles 512 places later, so
  // the prompt of field 1 is item 513.
  EXPECT_EQ(l.items[513].left, 7);
  EXPECT_EQ(l.items[513].right, 18);
  ASSERT_TRUE(l.fields[2].prompt);
  EXPECT_EQ(l.fields[2].type, 'M');

  EXPECT_EQ((*l.titles[1].text).view(), "MAIN");
  EXPECT_EQ(l.titles[1].left, 30);
  EXPECT_EQ(l.titles[1].right, 33);
  EXPECT_EQ(l.titles[1].row, 2);
  EXPECT_EQ(l.titles[3].menu, 3);
  EXPECT_EQ(l.titles[2].screen, 0);
  EXPECT_EQ(l.titles[2].left, 0);  // written with zero coordinates
  EXPECT_EQ(l.boxes[1].attr, 0x1E);
  EXPECT_EQ(l.boxes[1].bottom, 24);
  EXPECT_EQ(l.boxes[2].attr, 0x07);

  // Unplaced objects lose their columns in the file; from then on the file is stable.
  ASSERT_TRUE(WriteLayoutFile(r.ctx, path("R2.SLF"), true));
  Session again;
  ASSERT_TRUE(ReadLayoutFile(again.ctx, path("R2.SLF")));
  ASSERT_TRUE(WriteLayoutFile(again.ctx, path("R3.SLF"), true));
  // The second and third files are compared, not the first: title 2 was saved from columns 10 to
  // 19 and came back with 0, so the layout read from R.SLF is not the one that was written to it.
  EXPECT_EQ(readFileBytes(path("R2.SLF")), readFileBytes(path("R3.SLF")));
}

// Every place after a string's length is filled with 0xAA. The reader must go by the length alone,
// and a header string of length 0 must come out empty.
TEST_F(LayoutFileTest, ReaderTakesKindsAndIgnoresJunkAfterLengths) {
  Header h;
  h.fieldCount = 1, h.titleCount = 3, h.menuCount = 3;
  std::vector<uint8_t> file = layout_bytes::v2Header(h, 0xAA);
  // Records in mixed order; kind decides, order within a kind is kept.
  append(file,
         Record{.text = "Menu three", .kind = 'Z', .rect = {4, 6, 13, 6}, .screen = 1, .extra = 3}
             .bytes(0xAA));
  append(file, Record{.name = "AMOUNT",
                      .text = "A prompt that is longer than thirty chars",
                      .kind = 'F',
                      .width = 9,
                      .screen = 1}
                   .bytes(0xAA));
  append(file, Record{.text = "Title", .kind = 'T', .screen = 1, .extra = 5}.bytes(0xAA));
  append(file, Record{.text = "Opt", .kind = 'Y', .screen = 1, .extra = 2}.bytes(0xAA));
  writeFile(path("K.SLF"), file);

  ASSERT_TRUE(ReadLayoutFile(s.ctx, path("K.SLF")));
  const Layout& l = *s.layout;
  // The records come in the order Z, F, T, Y. The field takes place 1 among the fields and the
  // other three become titles 1, 2 and 3, so numbering within a kind skips over records of another
  // kind.
  EXPECT_EQ(l.titles[1].menu, 3);
  EXPECT_EQ((*l.titles[1].text).view(), "Menu three");
  EXPECT_EQ(l.titles[1].left, 4);
  EXPECT_EQ(l.titles[1].row, 6);
  EXPECT_EQ(l.titles[1].right, 13);
  EXPECT_EQ(l.titles[2].menu, 0);  // kind T: menu forced to 0
  EXPECT_EQ(l.titles[3].menu, 2);
  EXPECT_EQ(l.fields[1].type, 'F');
  EXPECT_EQ(l.fields[1].name.view(), "AMOUNT");
  // The prompt is cut at 30 characters, which ends it in the middle of "thirty".
  EXPECT_EQ((*l.fields[1].prompt).view(), "A prompt that is longer than t");
  EXPECT_EQ(l.dbfNames[1].view(), "");
  EXPECT_EQ(l.dbfDirSeparator.view(), "");

  // Written back: kind Z becomes Y, junk becomes zeros.
  ByteWriter w;
  appendLayoutRecords(w, l, s.settings);
  // Fields are written before titles, so the menu option that stood first in the file is now the
  // second record, starting at 109. Its kind byte is at 109 + 93 and its menu number at 109 + 105;
  // there is no header in this buffer.
  EXPECT_EQ(w.bytes[109 + 93], 'Y');
  EXPECT_EQ(w.bytes[109 + 105], 3);
}

TEST_F(LayoutFileTest, ShortLastRecordIsDropped) {
  Header h;
  // The header announces one field and no box. The reader's counts must match it, so the tail has
  // to be left out of the counting too, not just out of the layout.
  h.fieldCount = 1;
  std::vector<uint8_t> file = layout_bytes::v2Header(h);
  append(file, Record{.name = "A", .kind = 'C'}.bytes());
  append(file, std::vector<uint8_t>(60, 'X'));  // 'X' at every byte: would be a box if whole
  writeFile(path("S.SLF"), file);
  ASSERT_TRUE(ReadLayoutFile(s.ctx, path("S.SLF")));
  EXPECT_EQ(s.layout->fieldCount, 1);
  EXPECT_EQ(s.layout->boxCount, 0);
}

// Files the reader must refuse: nothing taken, layout empty, settings as they were.
struct BadFile {
  const char* what;
  // Works on the header and records before they are turned into bytes, so a case can keep the
  // counts consistent and break just one rule.
  std::function<void(Header&, std::vector<std::vector<uint8_t>>& records)> change;
  // As 0 means uncut, the shortest file a case can ask for this way is one byte.
  size_t cutTo = 0;  // file cut to this many bytes when not 0
  int pokeAt = -1;   // one byte of the file changed when not negative
  uint8_t pokeValue = 0;
};
// Test names in listings, instead of the raw bytes of the case.
void PrintTo(const BadFile& c, std::ostream* os) {
  *os << c.what;
}

class LayoutFileRejectTest : public LayoutFileTest,
                             public ::testing::WithParamInterface<BadFile> {};

// Each record is on screen 1 and otherwise acceptable, so a file made of them is refused for their
// number and not for a value inside them.
std::vector<std::vector<uint8_t>> manyRecords(char kind, int n) {
  std::vector<std::vector<uint8_t>> r;
  for (int i = 0; i < n; ++i) r.push_back(Record{.kind = kind, .screen = 1}.bytes());
  return r;
}

// Starts from a file that is acceptable as it stands, one field with a matching count, and lets
// the case spoil it. Without that base, a refusal would not show which rule caused it.
TEST_P(LayoutFileRejectTest, RefusedWithoutTakingAnything) {
  Header h;
  h.fieldCount = 1;
  // Differs from the 0x11 the session starts with, so a reader that took over the settings before
  // refusing the file would be caught by the last check.
  h.colours[0] = 0x99;
  std::vector<std::vector<uint8_t>> records{Record{.name = "A", .kind = 'C', .screen = 1}.bytes()};
  GetParam().change(h, records);
  std::vector<uint8_t> file = layout_bytes::v2Header(h);
  for (const auto& r : records) append(file, r);
  if (GetParam().cutTo) file.resize(GetParam().cutTo);
  // Comes after the cut and indexes the finished file, so a case using both must poke inside the
  // shortened length.
  if (GetParam().pokeAt >= 0) file[GetParam().pokeAt] = GetParam().pokeValue;
  writeFile(path("BAD.SLF"), file);

  // A layout with something in it, so "emptied" can be seen.
  fillSample(*s.layout);
  const uint8_t colourBefore = s.settings.colours[1];
  EXPECT_FALSE(ReadLayoutFile(s.ctx, path("BAD.SLF"))) << GetParam().what;
  EXPECT_FALSE(s.boxEditFlag);
  EXPECT_EQ(s.layout->fieldCount, 0);
  EXPECT_EQ(s.layout->titleCount, 0);
  EXPECT_EQ(s.layout->boxCount, 0);
  // A reset layout has one screen, not none; a screen count of 0 is itself refused in a file.
  EXPECT_EQ(s.layout->screenCount, 1);
  // The prompts are released too: a field left with its text behind a count of 0 would fail here.
  EXPECT_FALSE(s.layout->fields[1].prompt);
  EXPECT_EQ(s.settings.colours[1], colourBefore);
}

// googletest allows only letters, digits and underscores in these test names, so the cases are
// numbered and the readable text appears in the failure message. A new case added in the middle
// shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFileRejectTest,
    ::testing::Values(
        BadFile{"header shorter than 504 bytes", [](Header&, auto& r) { r.clear(); }, 503},
        BadFile{"empty file", [](Header&, auto& r) { r.clear(); }, 1},
        BadFile{"version 1 signature", [](Header&, auto&) {}, 0, 1, 0x1F},
        BadFile{"more fields in header than records", [](Header& h, auto&) { h.fieldCount = 2; }},
        BadFile{"fewer fields in header than records", [](Header& h, auto&) { h.fieldCount = 0; }},
        BadFile{"box count disagrees", [](Header& h, auto&) { h.boxCount = 1; }},
        BadFile{"title count disagrees",
                [](Header&, auto& r) { r.push_back(Record{.kind = 'T'}.bytes()); }},
        BadFile{"513 fields",
                [](Header& h, auto& r) {
                  // Header and records agree on 513, so the count comparison passes and the
                  // refusal must come from the table size. The cases with 255 titles and 255 boxes
                  // are built the same way.
                  h.fieldCount = 513;
                  r = manyRecords('C', 513);
                }},
        BadFile{"255 titles",
                [](Header& h, auto& r) {
                  h.fieldCount = 0, h.titleCount = 255;
                  r = manyRecords('T', 255);
                }},
        BadFile{"255 boxes",
                [](Header& h, auto& r) {
                  h.fieldCount = 0, h.boxCount = 255;
                  r = manyRecords('X', 255);
                }},
        BadFile{"81 menus", [](Header& h, auto&) { h.menuCount = 81; }},
        BadFile{"no screens", [](Header& h, auto&) { h.screenCount = 0; }},
        BadFile{"21 screens", [](Header& h, auto&) { h.screenCount = 21; }},
        BadFile{"menu on screen 21", [](Header& h, auto&) { h.menuScreen[79] = 21; }},
        BadFile{"field on screen 21",
                [](Header&, auto& r) { r[0] = Record{.kind = 'C', .screen = 21}.bytes(); }},
        BadFile{"option of menu 81",
                [](Header& h, auto& r) {
                  // The title count is raised to match the added record, which leaves the menu
                  // number 81, one above the highest, as the reason for the refusal.
                  h.titleCount = 1;
                  r.push_back(Record{.kind = 'Y', .screen = 1, .extra = 81}.bytes());
                }}),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

// The layout is emptied even when there is no file to read, so a caller cannot keep the old layout
// by relying on the failure.
TEST_F(LayoutFileTest, MissingFileIsRefused) {
  fillSample(*s.layout);
  EXPECT_FALSE(ReadLayoutFile(s.ctx, path("NONE.SLF")));
  EXPECT_EQ(s.layout->fieldCount, 0);
  EXPECT_NE(s.ctx.result, DosResult::Ok);
}

// Menu number 0 means a plain title whatever the kind byte says. The file is accepted, not
// refused, although Y normally marks a menu option.
TEST_F(LayoutFileTest, TitleOfMenuZeroKindYReadsAsTitle) {
  Header h;
  h.fieldCount = 0, h.titleCount = 1;
  std::vector<uint8_t> file = layout_bytes::v2Header(h);
  append(file, Record{.text = "x", .kind = 'Y', .screen = 1, .extra = 0}.bytes());
  ASSERT_TRUE(parseLayoutFileBytes(file.data(), file.size(), *s.layout, s.settings, s.dosMajor));
  EXPECT_EQ(s.layout->titles[1].menu, 0);
}

TEST_F(LayoutFileTest, MalformedFilesNeverCrashTheReader) {
  fillSample(*s.layout);
  const std::vector<uint8_t> good = buildLayoutFileBytes(*s.layout, s.settings, 5);
  // The fixed seed makes every run produce the same files, so a failing round can be repeated.
  std::mt19937 rng(12345);
  for (int round = 0; round < 1500; ++round) {
    std::vector<uint8_t> bad = good;
    const int flips = 1 + static_cast<int>(rng() % 8);
    // The new value may equal the old one or land in a harmless place, so some files are still
    // accepted. That is why the checks below set limits and do not demand a refusal.
    for (int i = 0; i < flips; ++i) bad[rng() % bad.size()] = static_cast<uint8_t>(rng());
    // Every fifth round also cuts the file, to any length from 0 to one byte less than the whole,
    // so both the header and the records get cut.
    if (round % 5 == 0) bad.resize(rng() % bad.size());
    Session r;
    const bool ok = parseLayoutFileBytes(bad.data(), bad.size(), *r.layout, r.settings, r.dosMajor);
    EXPECT_LE(r.layout->fieldCount, kMaxFields);
    EXPECT_LE(r.layout->titleCount, kMaxTitles);
    EXPECT_LE(r.layout->boxCount, kMaxBoxes);
    if (!ok) {
      EXPECT_EQ(r.layout->fieldCount, 0);
    }
  }
}

TEST_F(LayoutFileTest, IsVersion2FileLooksAtTheFirstValue) {
  writeFile(path("V2.SLF"), layout_bytes::v2Header(Header{}));
  writeFile(path("V1.SLF"), layout_bytes::v1Header(Header{}, true));
  // The first two bytes are the right signature, low byte first, but the file ends after three. It
  // is expected to count as a failed read and not as version 2.
  writeFile(path("SHORT.SLF"), {0xEE, 0xFF, 0xC8});
  EXPECT_TRUE(IsVersion2File(s.dos, path("V2.SLF")));
  EXPECT_FALSE(IsVersion2File(s.dos, path("V1.SLF")));
  DosResult read = DosResult::Ok;
  EXPECT_FALSE(IsVersion2File(s.dos, path("SHORT.SLF"), &read));
  EXPECT_EQ(read, DosResult::DiskReadError);
  // The same variable is passed again, so this also shows that the earlier read error is replaced
  // by the new result.
  EXPECT_FALSE(IsVersion2File(s.dos, path("MISSING.SLF"), &read));
  EXPECT_EQ(read, DosResult::FileNotFound);
}

// Saving and its backup.
class LayoutFileBackupTest : public LayoutFileTest {
 protected:
  void SetUp() override {
    // The sample and the colours must be in place first, since the tests compare the saved file
    // with sampleImage.
    LayoutFileTest::SetUp();
    fillSample(*s.layout);
    writeFile(path("OLD.SLF"), previous);
    writeFile(path("OLD.BAK"), olderBackup);
    markAsBackupOf("OLD.BAK", "OLD.SLF");
  }
  // As an earlier save leaves its backup: marked as the old version of that file.
  void markAsBackupOf(const std::string& backup, const std::string& of) {
    // An ASSERT leaves only this helper, not the calling test, and needs a function returning
    // void.
    ASSERT_EQ(s.dos.files().setMark(path(backup), "kovar.backup-of", of), 0);
  }
  // Makes one kind of step fail on one file name.
  void failOn(DosOp op, const std::string& hostName, DosResult code) {
    s.dos.fault = [=](DosOp o, const std::string& host) {
      return o == op && host.ends_with(hostName) ? code : DosResult::Ok;
    };
  }
  // The two contents differ from each other and from the sample, so each check can tell which file
  // ended up under which name. Neither is a layout file, so saving must not depend on the old file
  // being readable as one.
  const std::vector<uint8_t> previous{'p', 'r', 'e', 'v'};
  const std::vector<uint8_t> olderBackup{'o', 'l', 'd'};
};

TEST_F(LayoutFileBackupTest, PreviousContentsGoToTheBakFile) {
  ASSERT_TRUE(WriteLayoutFile(s.ctx, path("OLD.SLF"), true));
  EXPECT_EQ(readFileBytes(path("OLD.BAK")), previous);
  EXPECT_EQ(readFileBytes(path("OLD.SLF")), sampleImage());
}

TEST_F(LayoutFileBackupTest, OlderBackupIsDeletedAlsoWithoutTarget) {
  ASSERT_TRUE(WriteLayoutFile(s.ctx, path("NEW.SLF"), true));
  writeFile(path("NEW.BAK"), olderBackup);
  markAsBackupOf("NEW.BAK", "NEW.SLF");
  // Leaves a backup whose file is gone. The next save has nothing to put in its place, and the old
  // backup must still go.
  std::filesystem::remove(path("NEW.SLF"));
  s.dos.backedUpThisRun.clear();  // as in the next run
  ASSERT_TRUE(WriteLayoutFile(s.ctx, path("NEW.SLF"), true));
  EXPECT_FALSE(layout_test::fileExists(path("NEW.BAK")));
}

// Whatever step fails, the file and its older backup are as they were, and the message says so.
TEST_F(LayoutFileBackupTest, AFailingStepLeavesTargetAndOlderBackupAlone) {
  const struct {
    DosOp op;
    DosResult code;
  } cases[] = {
      {DosOp::Create, DosResult::AccessDenied},  {DosOp::Write, DosResult::DiskWriteError},
      {DosOp::Flush, DosResult::DiskWriteError}, {DosOp::Close, DosResult::DiskWriteError},
      {DosOp::Link, DosResult::DiskWriteError},  {DosOp::Rename, DosResult::AccessDenied},
      {DosOp::Lock, DosResult::AccessDenied},    {DosOp::Attributes, DosResult::AccessDenied}};
  // The cases share the same two files, so each one also relies on the one before having left them
  // untouched.
  for (const auto& c : cases) {
    s.messages.clear();
    s.dos.fault = [&](DosOp o, const std::string&) { return o == c.op ? c.code : DosResult::Ok; };
    EXPECT_FALSE(WriteLayoutFile(s.ctx, path("OLD.SLF"), false)) << static_cast<int>(c.op);
    EXPECT_EQ(s.ctx.result, c.code) << static_cast<int>(c.op);
    EXPECT_EQ(readFileBytes(path("OLD.SLF")), previous) << static_cast<int>(c.op);
    EXPECT_EQ(readFileBytes(path("OLD.BAK")), olderBackup) << static_cast<int>(c.op);
    ASSERT_EQ(s.messages.size(), 1u);
    // Only the beginning is compared because a reason may follow it, as in the test with the
    // directory below.
    EXPECT_TRUE(s.messages[0].starts_with("Error writing to SLF file")) << s.messages[0];
    // The old file and its backup are the two entries allowed; a third would be a temporary file
    // left behind by the failed save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2)
        << static_cast<int>(c.op);
  }
}

// The failing rename of the new backup into its name puts the old file back.
TEST_F(LayoutFileBackupTest, AFailingBackupRenameTakesTheSaveBack) {
  bool failed = false;
  s.dos.fault = [&](DosOp o, const std::string& host) {
    // Fails just the first rename that involves the temporary backup name and lets later ones
    // through. Taking the save back may need renames of its own, which a lasting fault would
    // block.
    if (failed || o != DosOp::Rename || host.find("OLD.BAK~") == std::string::npos)
      return DosResult::Ok;
    failed = true;
    return DosResult::AccessDenied;
  };
  EXPECT_FALSE(WriteLayoutFile(s.ctx, path("OLD.SLF"), true));
  EXPECT_EQ(readFileBytes(path("OLD.SLF")), previous);
  EXPECT_EQ(readFileBytes(path("OLD.BAK")), olderBackup);
}

TEST_F(LayoutFileBackupTest, ABackupNameThatCannotTakeAFileIsNamed) {
  std::filesystem::remove(path("OLD.BAK"));
  std::filesystem::create_directory(path("OLD.BAK"));
  EXPECT_FALSE(WriteLayoutFile(s.ctx, path("OLD.SLF"), false));
  EXPECT_EQ(readFileBytes(path("OLD.SLF")), previous);
  EXPECT_EQ(s.messages,
            std::vector<std::string>{"Error writing to SLF file: OLD.BAK is a directory"});
  // The directory must still be there and empty: moving the old file into it would also have made
  // it vanish from its place.
  EXPECT_TRUE(std::filesystem::is_empty(path("OLD.BAK")));
}

TEST_F(LayoutFileBackupTest, SavingOntoABakNameOverwritesItInPlace) {
  // The target is its own backup name: it is overwritten, never deleted first and lost.
  ASSERT_TRUE(WriteLayoutFile(s.ctx, path("OLD.BAK"), true));
  EXPECT_EQ(readFileBytes(path("OLD.BAK")), sampleImage());
  // OLD.SLF shares the base name but is not part of this save, so it has to keep its contents.
  EXPECT_EQ(readFileBytes(path("OLD.SLF")), previous);
}

}  // namespace
