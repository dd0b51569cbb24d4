#include "designer/field_redraw.h"

#include "designer/draw_screen.h"
#include "designer/field_list_parser.h"
#include "designer/field_template.h"
#include "designer/test_support.h"

using namespace designer_test;

namespace {

struct Redraw : ::testing::Test {
  Bench b;
  // Field 1 on screen 1 with prompt text `prompt` at column `left` of row 3.
  void field(const std::string& prompt, int left, int screen = 1) {
    LayoutField& f = b.d.layout.fields[1];
    f.screen = static_cast<uint8_t>(screen);
    f.name = "F";
    f.type = 'C';
    f.width = 5;
    f.prompt = std::make_unique<PromptText>(prompt);
    LayoutItem& p = b.d.layout.items[Layout::promptItem(1)];
    p.left = static_cast<uint8_t>(left);
    p.right = static_cast<uint8_t>(std::min<size_t>(79, left + prompt.size()));
    p.top = p.bottom = 3;
    LayoutItem& d = b.d.layout.items[Layout::dataItem(1)];
    // Five cells for the width of 5, on the same row as the prompt.
    d.left = 60;
    d.right = 64;
    d.top = d.bottom = 3;
    b.d.layout.fieldCount = 1;
  }
  LayoutItem& prompt() { return b.d.layout.items[Layout::promptItem(1)]; }
  LayoutItem& data() { return b.d.layout.items[Layout::dataItem(1)]; }
};

}  // namespace

// The four letters and a gap of 1 give 10 to 14, and the gap column is written as a blank.
TEST_F(Redraw, PromptWindowFitsItsText) {
  field("NAME", 10);
  redrawField(b.d, 1);
  EXPECT_EQ(prompt().right, 14);
  ASSERT_TRUE(prompt().window);
  EXPECT_EQ(prompt().window->left(), 10);
  EXPECT_EQ(prompt().window->right(), 14);
  EXPECT_EQ(b.platform.screen.read(3, 10, 5), "NAME ");
  EXPECT_EQ(b.platform.screen.cell(3, 10).attr, b.d.settings.colours[4]);
}

// 513 is the prompt item of field 1, so this also goes through the other way of naming a field.
TEST_F(Redraw, LongPromptIsShiftedLeft) {
  field(std::string(30, 'P'), 60);
  redrawField(b.d, 513);
  EXPECT_EQ(prompt().left, 49);
  EXPECT_EQ(prompt().right, 79);
}

// Spaces alone count as blank. "A" takes columns 10 and 11, and without the gap nothing remains to
// the right of its first column.
TEST_F(Redraw, BlankAndOneCharacterPromptsGetNoWindow) {
  for (const char* text : {"    ", "A"}) {
    field(text, 10);
    redrawField(b.d, 1);
    EXPECT_FALSE(prompt().window) << '"' << text << '"';
  }
}

// The second redraw has to take off the window of the first and build it again, and the row must
// come out the same.
TEST_F(Redraw, BothItemsNameTheSameField) {
  field("NAME", 10);
  redrawField(b.d, 7 + 0 * 1);  // another field: nothing of field 1 changes
  EXPECT_FALSE(prompt().window);
  redrawField(b.d, 513);
  std::string viaPrompt = b.platform.screen.rowText(3);
  redrawField(b.d, 1);
  EXPECT_EQ(b.platform.screen.rowText(3), viaPrompt);
}

// The order matters: drawScreen makes the data window, without which no star is written, and the
// pick comes before the redraw that clears the current window. An X from the template at column 61
// would mean the area was not cleared.
TEST_F(Redraw, DataAreaGetsAStar) {
  field("NAME", 10);
  ASSERT_TRUE(drawScreen(b.d));
  selectField(b.d, 1);
  redrawField(b.d, 1);
  EXPECT_EQ(b.platform.screen.cell(3, 60).ch, '*');
  EXPECT_EQ(b.platform.screen.cell(3, 61).ch, ' ');  // the picked area was cleared for the mark
}

// The field changes screens while its windows are still up, so the redraw has to remove them and
// not merely skip the field.
TEST_F(Redraw, FieldOfAnotherScreenLosesItsWindows) {
  field("NAME", 10);
  ASSERT_TRUE(drawScreen(b.d));
  ASSERT_TRUE(data().window);
  b.d.layout.fields[1].screen = 2;
  redrawField(b.d, 1);
  EXPECT_FALSE(data().window);
  EXPECT_FALSE(prompt().window);
  EXPECT_EQ(b.platform.screen.read(3, 60, 5), "     ");
}

// The field is on the current screen, so only the flag can cause its removal.
TEST_F(Redraw, RedrawAllTakesTheFieldOffAndIsCleared) {
  field("NAME", 10);
  ASSERT_TRUE(drawScreen(b.d));
  b.d.edit.redrawAll = true;
  redrawField(b.d, 1);
  EXPECT_FALSE(data().window);
  EXPECT_FALSE(b.d.edit.redrawAll);
}

// read returns nothing because ASSERT_TRUE can only be used in a void function. A failure there
// ends the helper, not the test that called it.
struct Draw : ::testing::Test {
  ScratchDir dir;
  Bench b;
  void read(const std::string& text) {
    writeFile(dir.file("F.TXT"), text);
    ASSERT_TRUE(readFieldList(b.d, "F.TXT"));
  }
};

TEST_F(Draw, FieldsTitlesAndBoxesOfTheCurrentScreen) {
  read(
      "CUST->NAME C 20 0\r\n12 AMOUNT N 8 2\r\nDUE D 8 0\r\nOK L 1 0\r\nNOTES M 10 0\r\n#SCREEN "
      "2\r\nOTHER C 5 0\r\n");
  LayoutTitle& t = b.d.layout.titles[1];
  t.screen = 1;
  t.left = 30;
  t.right = 36;
  t.row = 10;
  t.text = std::make_unique<TitleText>("Invoice");
  LayoutBox& box = b.d.layout.boxes[1];
  box.screen = 1;
  box.left = 28;
  box.right = 40;
  box.top = 9;
  box.bottom = 11;
  box.attr = 0x1E;
  b.d.layout.titleCount = 1;
  b.d.layout.boxCount = 1;
  ASSERT_TRUE(drawScreen(b.d));
  EXPECT_TRUE(b.d.edit.editReady);
  const Screen& s = b.platform.screen;
  EXPECT_EQ(s.read(1, 1, 26), "NAME  XXXXXXXXXXXXXXXXXXXX");
  EXPECT_EQ(s.read(2, 1, 19), "AMOUNT  ########.##");
  EXPECT_EQ(s.read(3, 1, 7), "DUE  @D");
  EXPECT_EQ(s.read(4, 1, 5), "OK  .");
  EXPECT_EQ(s.cell(1, 7).attr, b.d.settings.colours[2]);
  EXPECT_EQ(s.cell(1, 1).attr, b.d.settings.colours[4]);
  EXPECT_EQ(s.read(10, 28, 13), "\xB3 Invoice   \xB3");
  EXPECT_EQ(s.read(9, 28, 1), "\xDA");
  EXPECT_EQ(s.read(11, 40, 1), "\xD9");
  EXPECT_EQ(s.cell(10, 30).attr, b.d.settings.colours[5]);
  EXPECT_EQ(s.cell(9, 30).attr, 0x1E);
  EXPECT_EQ(s.read(6, 1, 5), "     ");  // OTHER is on screen 2

  clearScreenObjects(b.d);
  paintBackground(b.d, 0xB0);
  b.d.edit.currentScreen = 2;
  ASSERT_TRUE(drawScreen(b.d));
  EXPECT_EQ(s.read(1, 1, 13), "OTHER \xB0XXXXX\xB0");  // the gap column is canvas
  EXPECT_EQ(s.read(2, 1, 3), "\xB0\xB0\xB0");
}

TEST_F(Draw, ClearingPutsTheCanvasBack) {
  read("A C 5 0\r\nB C 5 0\r\n");
  paintBackground(b.d, ' ');
  // The snapshot is taken after the background is painted, so it holds the very canvas that
  // clearing must bring back.
  std::vector<Cell> before = b.platform.screen.snapshot();
  ASSERT_TRUE(drawScreen(b.d));
  EXPECT_NE(b.platform.screen.snapshot(), before);
  clearScreenObjects(b.d);
  EXPECT_EQ(b.platform.screen.snapshot(), before);
}

// A refused screen must leave no trace: the cells equal the snapshot, so nothing is half drawn.
// The second bench tries the other direction, with a field on row 26 of 25.
TEST_F(Draw, SomethingOutsideTheScreenIsRefused) {
  read("NAME C 5 0\r\n");
  b.d.layout.items[Layout::dataItem(1)].right = 81;  // a layout whose field runs off the screen
  paintBackground(b.d, ' ');
  std::vector<Cell> before = b.platform.screen.snapshot();
  EXPECT_FALSE(drawScreen(b.d));
  EXPECT_FALSE(b.d.edit.editReady);
  EXPECT_EQ(b.platform.screen.snapshot(), before);

  Bench low;
  writeFile(dir.file("W.TXT"), "NAME C 5 0\r\n");
  ASSERT_TRUE(readFieldList(low.d, "W.TXT"));
  low.d.layout.items[Layout::dataItem(1)].top = low.d.layout.items[Layout::dataItem(1)].bottom = 26;
  EXPECT_FALSE(drawScreen(low.d));
}

// The canvas template stops at 40 characters; the columns of a wider area are dotted, so a
// title is never put over them unseen.
TEST_F(Draw, ColumnsPastTheTemplateAreDotted) {
  read("WIDE C 50 0\r\nSHORT C 5 0\r\nWHEN D 8 0\r\n");
  paintBackground(b.d, ' ');
  ASSERT_TRUE(drawScreen(b.d));
  // Fifty cells minus the 40 of the template leave ten dots. A date has only the two characters
  // "@D" in an area of 8, so six dots follow.
  const std::string dots10(10, '\xFA');
  EXPECT_EQ(b.platform.screen.read(1, 7, 50), std::string(40, 'X') + dots10);
  EXPECT_EQ(b.platform.screen.read(1, 57, 1), " ");
  EXPECT_EQ(b.platform.screen.read(2, 8, 6), "XXXXX ");
  EXPECT_EQ(b.platform.screen.read(3, 7, 9), "@D" + std::string(6, '\xFA') + " ");
}

// The simulated screen and the designer each keep a line count, and both must be raised. Cutting
// the designer to 43 lines afterwards leaves the fields on rows 44 to 50 outside, so the draw is
// refused.
TEST_F(Draw, FiftyLines) {
  b.platform.screen.setLines(50);
  b.d.display.screenLines = 50;
  b.d.settings.maxFieldsPerScreen = 50;
  std::string text;
  for (int i = 1; i <= 50; ++i) text += "F" + std::to_string(i) + " C 3 0\r\n";
  read(text);
  EXPECT_EQ(b.d.layout.screenCount, 1);
  ASSERT_TRUE(drawScreen(b.d));
  EXPECT_EQ(b.platform.screen.read(50, 1, 8), "F50  XXX");
  b.d.display.screenLines = 43;
  EXPECT_FALSE(drawScreen(b.d));
}

TEST(FieldTemplate, Kinds) {
  Bench b;
  auto set = [&](char type, int left, int right, int decimals) {
    b.d.layout.fields[1].type = type;
    b.d.layout.fields[1].decimals = static_cast<uint8_t>(decimals);
    b.d.layout.items[1].left = static_cast<uint8_t>(left);
    b.d.layout.items[1].right = static_cast<uint8_t>(right);
    return fieldTemplate(b.d, 1, type);
  };
  EXPECT_EQ(set('N', 1, 11, 2), "########.##");
  EXPECT_EQ(set('N', 1, 2, 5), "##");
  EXPECT_EQ(set('F', 1, 4, 0), "####");
  EXPECT_EQ(set('C', 1, 50, 0), std::string(40, 'X'));
  EXPECT_EQ(set('D', 1, 8, 0), "@D");
  EXPECT_EQ(set('L', 1, 1, 0), ".F.");
  EXPECT_EQ(set('M', 1, 1, 0), " ");
  b.d.settings.memoStyle = 3;
  EXPECT_EQ(set('M', 1, 10, 0), "XXXXXXXXXX");
  // Lower-case letters are the kinds of their upper-case ones; binary kinds show no template.
  EXPECT_EQ(set('c', 1, 10, 0), "XXXXXXXXXX");
  EXPECT_EQ(set('n', 1, 6, 2), "###.##");
  EXPECT_EQ(set('G', 1, 10, 0), "");
}
