#include "designer/pick_list.h"
#include "platform/kit/pick_list_colours.h"

#include "designer/test_support.h"
#include "platform/keys.h"

using namespace designer_test;

namespace {

struct List : ::testing::Test {
  Bench b;
  std::vector<uint8_t> marks;
  void items(int n) {
    b.d.pick = PickListState{};
    b.d.pick.pickCount = static_cast<uint16_t>(n);
    b.d.pick.itemText = [](int i) { return "Item " + std::to_string(i); };
    b.d.pick.markBits = &marks;
  }
  // Runs the list; `probe` runs at the point of the script where it is placed.
  bool run(uint16_t& key) { return pickList(b.d, 10, 3, 30, 16, 1, key); }
};

}  // namespace

TEST_F(List, ShortListShrinks) {
  items(3);
  int bottom = -1;
  b.backend.call([&] { bottom = b.d.pick.window ? b.d.pick.window->bottom() : -1; })
      .key(keys::Enter);
  uint16_t key = 0;
  EXPECT_TRUE(run(key));
  EXPECT_EQ(bottom, 3 + 0 + 3 + 1);
  EXPECT_EQ(b.d.pick.visibleRows, 3);
  EXPECT_EQ(b.d.pick.pickCurrent, 1);
}

TEST_F(List, EndAndPageDown) {
  items(25);
  int topAfterEnd = 0, topAfterPgDn = 0, topAfterSecond = 0, current = 0;
  std::string lastRow;
  b.backend.key(keys::End).call([&] {
    topAfterEnd = b.d.pick.pickTop;
    lastRow = b.platform.screen.read(3 + 10, 11, 7);
  });
  b.backend.key(keys::Home).key(keys::PgDn).call([&] {
    topAfterPgDn = b.d.pick.pickTop;
    current = b.d.pick.pickCurrent;
  });
  b.backend.key(keys::PgDn).call([&] { topAfterSecond = b.d.pick.pickTop; }).key(keys::Enter);
  uint16_t key = 0;
  EXPECT_TRUE(run(key));
  EXPECT_EQ(topAfterEnd, 16);
  EXPECT_EQ(lastRow, "Item 25");
  EXPECT_EQ(topAfterPgDn, 11);
  EXPECT_EQ(current, 11);
  EXPECT_EQ(topAfterSecond, 15);
}

TEST_F(List, ScrollingMovesRowsAndKeepsTheHighlight) {
  items(12);
  std::string first, last;
  uint8_t lastAttr = 0;
  b.backend.keys({keys::Down, keys::Down, keys::Down, keys::Down, keys::Down, keys::Down,
                  keys::Down, keys::Down, keys::Down, keys::Down});
  b.backend
      .call([&] {
        first = b.platform.screen.read(4, 11, 6);
        last = b.platform.screen.read(13, 11, 7);
        lastAttr = b.platform.screen.cell(13, 11).attr;
      })
      .key(keys::Enter);
  uint16_t key = 0;
  EXPECT_TRUE(run(key));
  EXPECT_EQ(b.d.pick.pickCurrent, 11);
  EXPECT_EQ(first, "Item 2");
  EXPECT_EQ(last, "Item 11");
  // The first start's colours share the background: the highlighted row is reverse video.
  EXPECT_EQ(lastAttr,
            kit::distinctHighlight(b.d.settings.listColours[4], b.d.settings.listColours[1]));
  EXPECT_NE(lastAttr & 0x70, b.d.settings.listColours[1] & 0x70);
}

TEST_F(List, MarkingWithF2) {
  items(6);
  b.d.pick.markingOn = true;
  b.backend.keys({keys::Down, keys::Down, keys::Down, keys::F2}).key(keys::Enter);
  uint16_t key = 0;
  EXPECT_TRUE(run(key));
  EXPECT_TRUE(isMarked(b.d, 4));
  EXPECT_EQ(b.d.pick.pickCurrent, 5);
  EXPECT_EQ(b.d.pick.markedCount, 1);

  b.backend.keys({keys::Down, keys::Down, keys::Down, keys::F2}).key(keys::Enter);
  b.d.pick.listWindowPending = true;
  EXPECT_TRUE(run(key));
  EXPECT_FALSE(isMarked(b.d, 4));
  EXPECT_EQ(b.d.pick.markedCount, 0);
}

TEST_F(List, ThumbPosition) {
  items(20);
  b.d.pick.scrollBarOn = true;
  b.d.pick.visibleRows = 8;
  b.d.pick.shrinkToFit = false;
  int y2 = 3 + 9;  // bar height 8
  drawList(b.d, 10, 3, 30, y2, true, true);
  ASSERT_EQ(b.d.pick.scrollBarHeight, 8);
  b.d.pick.pickCurrent = 10;
  drawScrollBar(b.d, 10, 3, 30, y2);
  EXPECT_EQ(b.platform.screen.cell(3 + 5, 29).ch, 0x12);
  EXPECT_EQ(b.platform.screen.cell(3 + 4, 29).ch, 0xB0);
  b.d.pick.pickCurrent = 1;
  drawScrollBar(b.d, 10, 3, 30, y2);
  EXPECT_EQ(b.platform.screen.cell(3 + 1, 29).ch, 0x19);
  b.d.pick.pickCurrent = 20;
  drawScrollBar(b.d, 10, 3, 30, y2);
  EXPECT_EQ(b.platform.screen.cell(3 + 8, 29).ch, 0x18);
  b.d.pick.window.reset();
}

TEST_F(List, EmptyListAndCancel) {
  items(0);
  uint16_t key = 0;
  EXPECT_FALSE(run(key));
  EXPECT_EQ(key, 0xFFF0);
  items(3);
  b.backend.key(keys::Esc);
  EXPECT_FALSE(run(key));
  b.d.pick.listWindowPending = true;
  b.backend.key(keys::MouseRight);  // the right button's key word cancels
  EXPECT_FALSE(run(key));
  EXPECT_EQ(key, keys::MouseRight);
}

TEST_F(List, MenuListItemTextListsMenusOfTheCurrentScreen) {
  b.d.layout.menuCount = 4;
  b.d.layout.menuScreen[1] = 1;
  b.d.layout.menuScreen[2] = 2;
  b.d.layout.menuScreen[3] = 1;
  b.d.layout.menuScreen[4] = 2;
  b.d.edit.currentScreen = 2;
  b.d.pick = PickListState{};
  EXPECT_EQ(menuListItemText(b.d, 1), "2  ");
  EXPECT_EQ(b.d.pick.pickCount, 2);
  b.d.pick.listWindowPending = false;
  EXPECT_EQ(menuListItemText(b.d, 2), "4  ");
  EXPECT_EQ(menuListItemText(b.d, 3), "");
}

TEST(AltLetter, Keys) {
  char c = 0;
  EXPECT_TRUE(altLetter(0x1E00, c, true));
  EXPECT_EQ(c, 'a');
  EXPECT_TRUE(altLetter(keys::alt('M'), c, true));
  EXPECT_EQ(c, 'm');
  EXPECT_FALSE(altLetter(0x1E00, c, false));
  EXPECT_FALSE(altLetter(0x3B00, c, true));
  EXPECT_FALSE(altLetter(0x1E61, c, true));
}

TEST(CursorShapes, UnderlineAndTall) {
  Bench b;
  cursorTall(b.d);
  EXPECT_EQ(b.platform.screen.cursorStart(), 3);
  EXPECT_EQ(b.platform.screen.cursorEnd(), 10);
  cursorUnderline(b.d);
  EXPECT_EQ(b.platform.screen.cursorStart(), 6);
  EXPECT_EQ(b.platform.screen.cursorEnd(), 7);
}

// With the colours a first start has, a marked item that is not the current one still looks
// different from an unmarked one (and the current item from both).
TEST_F(List, MarksAreVisibleInTheStartColours) {
  items(3);
  b.d.pick.markingOn = true;
  uint8_t marked = 0, unmarked = 0, current = 0;
  b.backend.key(keys::F2).call([&] {
    marked = b.platform.screen.cell(4, 11).attr;
    current = b.platform.screen.cell(5, 11).attr;
    unmarked = b.platform.screen.cell(6, 11).attr;
  });
  b.backend.key(keys::Enter);
  uint16_t key = 0;
  EXPECT_TRUE(run(key));
  EXPECT_TRUE(isMarked(b.d, 1));
  EXPECT_NE(marked, unmarked);
  EXPECT_NE(current, unmarked);
}

// The scroll bar scrolls: a click above or below the thumb turns a page, the thumb drags;
// neither picks the item on that row.
TEST_F(List, TheScrollBarPagesAndItsThumbDrags) {
  items(50);
  b.d.pick.scrollBarOn = true;
  b.d.display.mousePresent = b.platform.mouse.reset();
  int afterBelow = 0, topAfterBelow = 0, afterAbove = 0;
  // The bar is column 29, rows 4 to 15; the thumb starts on row 4.
  b.backend.click(29, 15).call([&] {
    afterBelow = b.d.pick.pickCurrent;
    topAfterBelow = b.d.pick.pickTop;
  });
  b.backend.click(29, 4).call([&] { afterAbove = b.d.pick.pickCurrent; });
  b.backend.mouse(29, 4, 1).mouse(29, 10, 1).mouse(29, 10, 0).key(keys::Enter);
  uint16_t key = 0;
  EXPECT_TRUE(run(key));
  EXPECT_EQ(afterBelow, 11);
  EXPECT_EQ(topAfterBelow, 2);
  EXPECT_EQ(afterAbove, 1);
  EXPECT_EQ(b.d.pick.pickCurrent, 26);  // row 7 of 12 on the bar
}

// Marks are a character in front of the item; without colour the current row is reverse
// video and the others plain, marked or not.
TEST_F(List, MarksAndTheCurrentRowShowWithoutColour) {
  items(5);
  b.d.pick.markingOn = true;
  b.platform.screen.setVideoMode(7);
  std::string rows[3];
  uint8_t attrs[3] = {};
  b.backend.key(keys::F2)
      .key(keys::F2)
      .key(keys::Up)
      .call([&] {
        for (int r = 0; r < 3; ++r) {
          rows[r] = b.platform.screen.read(4 + r, 11, 7);
          attrs[r] = b.platform.screen.cell(4 + r, 11).attr;
        }
      })
      .key(keys::Enter);
  uint16_t key = 0;
  EXPECT_TRUE(run(key));
  EXPECT_EQ(rows[0], "\xFBItem 1");
  EXPECT_EQ(rows[1], "\xFBItem 2");
  EXPECT_EQ(rows[2], " Item 3");
  EXPECT_EQ(attrs[0], 0x07);
  EXPECT_EQ(attrs[1], 0x70);  // current and marked
  EXPECT_EQ(attrs[2], 0x07);
}
