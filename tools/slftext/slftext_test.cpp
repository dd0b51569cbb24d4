/*
 * Checks the text form against bytes that the suite's own layout and setup writers build.
 * sampleLayout and sampleSettings feed suiteFiles, and roundTrip sends bytes to text and back, so
 * a test only has to compare the result with what it put in. The other tests pin exact output
 * lines, error messages with their line numbers, the values taken for omitted settings, and how a
 * file's kind is told. Tests that pick a suite file by index rely on the order of that list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "common/designer_settings.h"
#include "common/layout.h"
#include "common/layout_file.h"
#include "common/layout_file_v1.h"
#include "common/setup_file.h"
#include "tools/slftext/file_schema.h"
#include "tools/slftext/text_form.h"

namespace {

// A layout as the designer keeps it: two fields, a title, a menu option, a box.
std::unique_ptr<Layout> sampleLayout() {
  auto l = std::make_unique<Layout>();
  l->screenCount = 2;
  l->fieldCount = 2;
  // This array counts from 0 while the layout's fields are filled from 1, hence names[f - 1]
  // below.
  const char* names[] = {"CUSTNO", "ORDERNO"};
  for (int f = 1; f <= 2; ++f) {
    LayoutField& field = l->fields[f];
    field.screen = 1;
    field.alias = static_cast<uint8_t>('a' + f - 1);
    field.name = names[f - 1];
    field.type = f == 1 ? 'C' : 'N';
    field.width = 6;
    // The quotes inside the second prompt force the text form to escape them, which
    // OneLinePerObjectInFileOrder looks for.
    field.prompt = std::make_unique<PromptText>(f == 1 ? "Customer no" : "Order \"no\"");
    LayoutItem& d = l->items[Layout::dataItem(f)];
    // Both ends are inclusive: columns 20 to 25 hold the width of 6. The rows come out as 5 and 6,
    // the values the line order test searches for.
    d.left = 20, d.right = 25, d.top = d.bottom = static_cast<uint8_t>(4 + f);
    LayoutItem& p = l->items[Layout::promptItem(f)];
    p.left = 2, p.right = 14, p.top = p.bottom = static_cast<uint8_t>(4 + f);
  }
  l->titleCount = 2;
  // The bytes 0xC4 are not printable ASCII, so they must show up as \xc4 in the text.
  l->titles[1].text = std::make_unique<TitleText>("\xC4\xC4 Orders \xC4\xC4");
  l->titles[1].left = 30, l->titles[1].right = 43, l->titles[1].row = 1, l->titles[1].screen = 1;
  l->titles[2].text = std::make_unique<TitleText>("Print");
  l->titles[2].left = 5, l->titles[2].right = 9, l->titles[2].row = 3, l->titles[2].screen = 2;
  // The nonzero menu number sets this title apart: the tests expect it as a "menu" line of kind Y,
  // after the plain title.
  l->titles[2].menu = 3;
  l->boxCount = 1;
  l->boxes[1].left = 1, l->boxes[1].top = 2, l->boxes[1].right = 60, l->boxes[1].bottom = 12;
  // The expected box line repeats these numbers in decimal: 0x1F is attr=31, and columns 1 to 60
  // give width=60.
  l->boxes[1].screen = 1, l->boxes[1].attr = 0x1F;
  l->dbfNames[1] = "CUSTOMER";
  l->dbfDirectory = "/data/shop";
  return l;
}

DesignerSettings sampleSettings() {
  DesignerSettings s;
  // Eight different values, 0x11 up to 0x88, so a colour written to the wrong place changes the
  // bytes.
  for (int i = 1; i <= 8; ++i) s.colours[i] = static_cast<uint8_t>(0x11 * i);
  s.authorName = "Ada";
  return s;
}

// The kind is detected here and not passed in, so damaged bytes may travel as raw hex and still
// have to come back. A failed build is reported with its line but does not stop the test; the
// caller's comparison then fails too.
std::vector<uint8_t> roundTrip(const std::vector<uint8_t>& bytes, const std::string& name) {
  std::vector<uint8_t> back;
  TextError error;
  EXPECT_TRUE(textToFile(fileToText(bytes, detectKind(bytes, name)), back, error))
      << name << " line " << error.line << ": " << error.message;
  return back;
}

// One file as the suite writes it, with the kind that detectKind has to find for it.
struct SuiteFile {
  std::string name;
  std::vector<uint8_t> bytes;
  FileKind kind;
};

std::vector<SuiteFile> suiteFiles() {
  auto layout = sampleLayout();
  DesignerSettings settings = sampleSettings();
  // Entry 0 must stay the version 2 layout and entry 1 the version 1 layout, because other tests
  // take them by index. The last entry is a layout without content, which covers a file where
  // nearly nothing differs from an empty one.
  return {{"A.SLF", buildLayoutFileBytes(*layout, settings, 5), FileKind::LayoutV2},
          {"A1.SLF", buildLayoutFileV1Bytes(*layout, settings, 5), FileKind::LayoutV1},
          {"SETUPS.SET", buildSetupRecord(settings, *layout, 5), FileKind::SetupV2},
          {"EMPTY.SLF", buildLayoutFileBytes(Layout{}, settings, 5), FileKind::LayoutV2}};
}

TEST(Slftext, FilesTheSuiteWritesComeBackByteForByte) {
  for (const SuiteFile& f : suiteFiles()) {
    EXPECT_EQ(detectKind(f.bytes, f.name), f.kind) << f.name;
    EXPECT_EQ(roundTrip(f.bytes, f.name), f.bytes) << f.name;
    // Nothing of a file the suite writes needs the raw escape.
    EXPECT_EQ(fileToText(f.bytes, f.kind).find('@'), std::string::npos) << f.name;
  }
}

TEST(Slftext, OneLinePerObjectInFileOrder) {
  const SuiteFile f = suiteFiles()[0];
  const std::string text = fileToText(f.bytes, f.kind);
  // Positions in the text stand for the order of the lines: each find gives an offset, and the
  // offsets must rise from the fields through title and menu to the box.
  size_t a = text.find("field kind=\"C\" screen=1 row=5 col=20");
  size_t b = text.find("field kind=\"N\" screen=1 row=6 col=20");
  size_t t = text.find("title kind=\"T\" screen=1 row=1 col=30");
  size_t m = text.find("menu kind=\"Y\" screen=2 row=3 col=5");
  // The newline at the end of the pattern matters: it proves that no further value is printed
  // after attr, so the fields that hold their fallback are left out.
  size_t x = text.find("box kind=\"X\" screen=1 row=2 col=1 bottom=12 right=60 width=60 attr=31\n");
  ASSERT_NE(a, std::string::npos) << text;
  EXPECT_TRUE(a < b && b < t && t < m && m < x) << text;
  EXPECT_NE(text.find("name=\"ORDERNO\" text=\"Order \\\"no\\\"\""), std::string::npos) << text;
  EXPECT_NE(text.find("text=\"\\xc4\\xc4 Orders \\xc4\\xc4\""), std::string::npos) << text;
  EXPECT_NE(text.find("\ndbfDirectory \"/data/shop\"\n"), std::string::npos) << text;
}

TEST(Slftext, MovingAFieldChangesItsLineAlone) {
  auto layout = sampleLayout();
  DesignerSettings settings = sampleSettings();
  const std::string before =
      fileToText(buildLayoutFileBytes(*layout, settings, 5), FileKind::LayoutV2);
  // Top and bottom move together, from row 6 to row 9, so the field stays one row high and only
  // its own record differs.
  layout->items[Layout::dataItem(2)].top = layout->items[Layout::dataItem(2)].bottom = 9;
  const std::string after =
      fileToText(buildLayoutFileBytes(*layout, settings, 5), FileKind::LayoutV2);
  // Splits at newlines and needs a text that ends in one. Without it, find would give npos, and p
  // = e + 1 would wrap to 0 and start over.
  auto lines = [](const std::string& s) {
    std::vector<std::string> v;
    for (size_t p = 0, e; p < s.size(); p = e + 1)
      v.push_back(s.substr(p, (e = s.find('\n', p)) - p));
    return v;
  };
  // The sizes are asserted before the loop, since it indexes both vectors with the same i.
  std::vector<std::string> x = lines(before), y = lines(after);
  ASSERT_EQ(x.size(), y.size());
  int changed = 0;
  for (size_t i = 0; i < x.size(); ++i) changed += x[i] != y[i];
  EXPECT_EQ(changed, 1);
}

// Whatever the bytes the format leaves unused (or the values an old program left), the text
// carries them: random bytes over valid files, and files cut or lengthened at random.
TEST(Slftext, AnyBytesComeBack) {
  // The fixed seed makes each run produce the same bytes, so a failure named by file and round can
  // be repeated.
  std::mt19937 rng(7);
  for (const SuiteFile& f : suiteFiles()) {
    for (int round = 0; round < 200; ++round) {
      std::vector<uint8_t> bytes = f.bytes;
      // Between 1 and 300 random writes; the same position may be hit more than once.
      const int changes = 1 + static_cast<int>(rng() % 300);
      for (int i = 0; i < changes; ++i) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
      // Rounds go in threes: one keeps the length, one cuts, one lengthens. The cut takes at most
      // size - 1 bytes, so at least one byte is left, and the added tail is one random value
      // repeated up to 299 times.
      if (round % 3 == 1) bytes.resize(bytes.size() - rng() % bytes.size());
      if (round % 3 == 2) bytes.resize(bytes.size() + rng() % 300, static_cast<uint8_t>(rng()));
      EXPECT_EQ(roundTrip(bytes, f.name), bytes) << f.name << " round " << round;
    }
  }
}

TEST(Slftext, EveryPartCoversItsBytesOnce) {
  for (const PartSchema* part : {&layoutHeaderV2(), &layoutBlock1V1(), &layoutBlock2V1(),
                                 &layoutRecord(), &setupRecordV2()}) {
    // Counts how many fields claim each byte of the part. A gap would lose that byte in the text,
    // and an overlap would let two settings write the same place. A field reaching past the part's
    // size makes at() throw.
    std::vector<int> uses(static_cast<size_t>(part->size), 0);
    for (const FieldSchema& f : part->fields)
      for (int i = 0; i < f.size; ++i) ++uses.at(static_cast<size_t>(f.offset + i));
    for (int i = 0; i < part->size; ++i)
      EXPECT_EQ(uses[static_cast<size_t>(i)], 1) << part->size << " byte " << i;
  }
}

TEST(Slftext, BadTextNamesItsLine) {
  struct Case {
    std::string text;
    int line;
    std::string says;
  };
  const std::string head = "slftext layout 2\n";
  const Case cases[] = {
      {"", 0, "empty"},
      {"# only a comment\nlayout 2\n", 2, "starts with"},
      {"slftext layout 3\n", 1, "unknown file kind"},
      {head + "colours 1 2 3\nbogus 4\n", 3, "unknown setting 'bogus'"},
      {head + "memoStyle 256\n", 2, "out of range"},
      {head + "memoStyle 1\nmemoStyle 2\n", 3, "given twice"},
      {head + "memoStyle x\n", 2, "number"},
      {head + "colours 1 2 3 4 5 6 7 8 9\n", 2, "more than 8"},
      {head + "dbfDirectory \"unclosed\n", 2, "closing quote"},
      {head + "dbfName1 \"NINECHARS\"\n", 2, "longer than 8"},
      {head + "dbfName1 \"AB\"+0102030405060708\n", 2, "fit"},
      {head + "field screen=1\n", 2, "needs its kind"},
      {head + "\nfield kind=\"C\" row=\n", 3, "number"},
      {head + "field kind=\"C\" size=3\n", 2, "unknown record field 'size'"},
      {head + "field kind=\"CC\"\n", 2, "one character"},
      {head + "field kind=\"C\"\nmemoStyle 1\n", 3, "before the records"},
      {head + "reserved abc\n", 2, "two digits"},
      {"slftext setup 2\nfield kind=\"C\"\n", 2, "no records"},
      {"slftext layout 1\nsecondBlock maybe\n", 2, "yes or no"},
  };
  // The message only has to contain the given words, so its wording around them can change without
  // touching the table.
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    TextError error;
    EXPECT_FALSE(textToFile(c.text, out, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text << error.message;
    EXPECT_NE(error.message.find(c.says), std::string::npos) << c.text << ": " << error.message;
  }
}

TEST(Slftext, TextLeftOutTakesTheFormatsOwnValues) {
  std::vector<uint8_t> out;
  TextError error;
  // Only the colours and the box's kind are given; everything checked below comes from fallbacks.
  ASSERT_TRUE(textToFile("slftext layout 2\ncolours 1 2 3 4 5 6 7 8\nbox kind=\"X\"\n", out, error))
      << error.message;
  // A header of 504 bytes and one record of 109.
  ASSERT_EQ(out.size(), 504u + 109u);
  // The signature 0xFFEE is stored low byte first, followed by the version number 200.
  EXPECT_EQ(out[0], 0xEE);
  EXPECT_EQ(out[1], 0xFF);
  EXPECT_EQ(out[2], 200);
  EXPECT_EQ(std::string(out.begin() + 498, out.begin() + 502), "END$");
  EXPECT_EQ(out[502], 5);
  EXPECT_EQ(out[504], 1);        // the record's number
  EXPECT_EQ(out[504 + 106], 6);  // a box carries the sixth colour
}

// Files are told by what their formats allow: any long text is no version 1 layout, a
// version 1 layout whose counts disagree with its records is kept as raw bytes, a signature
// without the version number is no version 2 file.
TEST(Slftext, KindsAreToldByWhatTheFormatsAllow) {
  // The text comes to 890 bytes, well over the 222 that detectKind asks of a version 1 layout, so
  // its parser has to refuse it and not the size check.
  std::string passwd;
  for (int i = 0; i < 20; ++i)
    passwd += "user" + std::to_string(i) + ":x:1000:1000:A User:/home/user:/bin/sh\n";
  const std::vector<uint8_t> text(passwd.begin(), passwd.end());
  EXPECT_EQ(detectKind(text, "/etc/passwd"), FileKind::Raw);
  // The layout extension makes no difference: it does not turn the text into a layout.
  EXPECT_EQ(detectKind(text, "PASSWD.SLF"), FileKind::Raw);
  std::vector<uint8_t> v1 = suiteFiles()[1].bytes;
  ASSERT_EQ(detectKind(v1, "A1.SLF"), FileKind::LayoutV1);
  v1[104] = static_cast<uint8_t>(v1[104] + 1);  // one field more than the records hold
  EXPECT_EQ(detectKind(v1, "A1.SLF"), FileKind::Raw);
  std::vector<uint8_t> v2 = suiteFiles()[0].bytes;
  // The signature stays intact and only the version number is off by one, from 200 to 199.
  v2[2] = 199;
  EXPECT_EQ(detectKind(v2, "A.SLF"), FileKind::Raw);
  EXPECT_EQ(roundTrip(v2, "A.SLF"), v2);  // still nothing lost
}

}  // namespace

#include "tools/slftext/property_text.h"

namespace {

TEST(SlftextProperties, TheCompanionFollowsAsCommentsThatBuildPassesOver) {
  EXPECT_EQ(companionPropertyPath("dir/CUSTOMER.SLF"), "dir/CUSTOMER.SLP");
  EXPECT_EQ(companionPropertyPath("cust.slf"), "cust.slp");
  EXPECT_EQ(companionPropertyPath("dir.x/NOEXT"), "");
  std::vector<PropertyFileError> errors;
  // The second field line has its values in another order and with two blanks between them, and
  // the third has a broken expression. The output must put the area first, picture before valid,
  // and drop both the comment and the bad field.
  const std::string lines = propertyLines(
      "* comment\r\nfield 2 CITY valid=\"!EMPTY(aCITY)\"  picture=\"@!\"\r\nfield 3 X "
      "valid=\"(\"\r\narea 1 A \"A.DBF\"\r\n",
      "# ", errors);
  EXPECT_EQ(lines, "# area 1 A \"A.DBF\"\n# field 2 CITY picture=\"@!\" valid=\"!EMPTY(aCITY)\"\n");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].line, 3);
  // A layout's text with its properties still builds the layout alone.
  std::vector<uint8_t> out;
  TextError error;
  // With the "# " prefix each property line is skipped by the reader, so only the header line
  // counts.
  EXPECT_TRUE(textToFile("slftext layout 2\n" + lines, out, error)) << error.message;
}

}  // namespace
