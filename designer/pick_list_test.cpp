#include "designer/pick_list.h"
#include "platform/kit/pick_list_colours.h"

#include "designer/test_support.h"
#include "platform/keys.h"

using namespace designer_test;

namespace {

struct List : ::testing::Test {
  Bench b;
  std::vector<uint8_t> marks;
  // Starts from a fresh list state, so the window is pending again and no scroll bar or marking is
  // on. The mark bits live in the fixture and are not cleared by another call.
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
  // 25 items in 10 rows put the last page at 25 - 10 + 1 = 16, with item 25 in the tenth row,
  // screen row 13.
  b.backend.key(keys::End).call([&] {
    topAfterEnd = b.d.pick.pickTop;
    lastRow = b.platform.screen.read(3 + 10, 11, 7);
  });
  // Home comes first so that PgDn starts from item 1: the top goes to 11, and the second PgDn is
  // held at 25 - 10 = 15.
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
  // Three Downs reach item 4, then F2 marks it and moves on to item 5.
  b.backend.keys({keys::Down, keys::Down, keys::Down, keys::F2}).key(keys::Enter);
  uint16_t key = 0;
  EXPECT_TRUE(run(key));
  EXPECT_TRUE(isMarked(b.d, 4));
  EXPECT_EQ(b.d.pick.pickCurrent, 5);
  EXPECT_EQ(b.d.pick.markedCount, 1);

  // The second run starts at item 1 again, so the same keys reach item 4, and F2 now removes the
  // mark that the first run left.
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
  drawList(b.d, 10, 3, 30, y2, true);
  ASSERT_EQ(b.d.pick.scrollBarHeight, 8);
  b.d.pick.pickCurrent = 10;
  drawScrollBar(b.d, 10, 3, 30);
  EXPECT_EQ(b.platform.screen.cell(3 + 5, 29).ch, 0x12);
  EXPECT_EQ(b.platform.screen.cell(3 + 4, 29).ch, 0xB0);
  b.d.pick.pickCurrent = 1;
  drawScrollBar(b.d, 10, 3, 30);
  EXPECT_EQ(b.platform.screen.cell(3 + 1, 29).ch, 0x19);
  b.d.pick.pickCurrent = 20;
  drawScrollBar(b.d, 10, 3, 30);
  EXPECT_EQ(b.platform.screen.cell(3 + 8, 29).ch, 0x18);
  b.d.pick.window.reset();
}

TEST_F(List, EmptyListAndCancel) {
  items(0);
  uint16_t key = 0;
  // No key is queued: an empty list must return before it reads any input.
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
  // Stands in for drawList, which clears the flag once the window is open; with it set, these
  // calls would build the list anew instead of looking up the existing one.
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
  // The refusals: translation switched off, F1's scan code, which belongs to no letter, and a
  // plain 'a', which has the right scan code but also a character.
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
  // F2 marks item 1 and moves to item 2, so screen rows 4, 5 and 6 hold a marked, the current and
  // an unmarked item.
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
  // With item 11 current the thumb is in row 12 * 11 / 50 + 1 = 3 of the bar, screen row 6. Row 4
  // is therefore above it, and the click goes back ten items to item 1.
  b.backend.click(29, 4).call([&] { afterAbove = b.d.pick.pickCurrent; });
  // Presses on the thumb in row 4, moves to row 10 with the button held, then lets go. Enter
  // afterwards proves that the drag itself did not end the list.
  b.backend.mouse(29, 4, 1).mouse(29, 10, 1).mouse(29, 10, 0).key(keys::Enter);
  uint16_t key = 0;
  EXPECT_TRUE(run(key));
  EXPECT_EQ(afterBelow, 11);
  // Item 11 is one past the first page, so the view scrolls by a single row and not by a whole
  // page.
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

namespace {

// One input of a script: a key, or a left click at (column, row).
struct Input {
  uint16_t key = 0;
  int column = 0, row = 0;
};
Input click(int column, int row) {
  return Input{0, column, row};
}

struct DesignerCase {
  const char* name;
  bool marking;
  std::vector<Input> inputs;
  bool picked;
  int current;
  uint16_t key;
  std::vector<int> marked;
};
void PrintTo(const DesignerCase& c, std::ostream* os) {
  *os << c.name;
}

struct DesignerKeys : List, ::testing::WithParamInterface<DesignerCase> {};

}  // namespace

// The keys and clicks whose meaning in this list is its own: 25 items in rows 4 to 13,
// columns 11 to 29.
TEST_P(DesignerKeys, MovesMarksAndPicks) {
  const DesignerCase& c = GetParam();
  items(25);
  b.d.pick.markingOn = c.marking;
  b.d.display.mousePresent = b.platform.mouse.reset();
  for (const Input& in : c.inputs) {
    if (in.key) b.backend.key(in.key);
    else b.backend.click(in.column, in.row);
  }
  uint16_t key = 0;
  EXPECT_EQ(run(key), c.picked);
  EXPECT_EQ(b.d.pick.pickCurrent, c.current);
  EXPECT_EQ(key, c.key);
  std::vector<int> marked;
  for (int i = 1; i <= 25; ++i)
    if (isMarked(b.d, i)) marked.push_back(i);
  EXPECT_EQ(marked, c.marked);
}

INSTANTIATE_TEST_SUITE_P(
    Designer, DesignerKeys,
    ::testing::Values(
        DesignerCase{"F2WithoutMarkingMovesDown",
                     false,
                     {{keys::F2}, {keys::F2}, {keys::Enter}},
                     true,
                     3,
                     keys::Enter,
                     {}},
        DesignerCase{"F3WithoutMarkingMovesUp",
                     false,
                     {{keys::Down}, {keys::Down}, {keys::F3}, {keys::Enter}},
                     true,
                     2,
                     keys::Enter,
                     {}},
        DesignerCase{"F3MarksAndMovesUp",
                     true,
                     {{keys::Down}, {keys::Down}, {keys::F3}, {keys::Enter}},
                     true,
                     2,
                     keys::Enter,
                     {3}},
        DesignerCase{"F2OnTheLastItemMarksIt",
                     true,
                     {{keys::End}, {keys::F2}, {keys::Enter}},
                     true,
                     25,
                     keys::Enter,
                     {25}},
        DesignerCase{"AltF8WithoutDeleteDoesNothing",
                     false,
                     {{keys::Down}, {keys::AltF8}, {keys::Enter}},
                     true,
                     2,
                     keys::Enter,
                     {}},
        DesignerCase{"ClickOnAnItemPicksIt", false, {click(15, 7)}, true, 4, keys::MouseLeft, {}},
        DesignerCase{"ClickOffTheItemsPicksTheCurrent",
                     false,
                     {{keys::Down}, click(1, 1)},
                     true,
                     2,
                     keys::MouseLeft,
                     {}},
        DesignerCase{"ClickOnTheFramePicksTheCurrent",
                     false,
                     {{keys::Down}, click(30, 6)},
                     true,
                     2,
                     keys::MouseLeft,
                     {}}),
    [](const auto& test) { return std::string(test.param.name); });

// Alt+F8 with deleting on: the current item goes through deleteItem, markedCount goes down
// by one and the list is drawn again.
TEST_F(List, AltF8DeletesTheCurrentItem) {
  std::vector<std::string> names = {"alpha", "beta", "gamma", "delta"};
  std::vector<int> deleted;
  b.d.pick = PickListState{};
  b.d.pick.pickCount = 4;
  b.d.pick.itemText = [&](int i) {
    return i >= 1 && i <= static_cast<int>(names.size()) ? names[static_cast<size_t>(i - 1)]
                                                         : std::string();
  };
  b.d.pick.deleteOn = true;
  b.d.pick.deleteItem = [&](int i) {
    deleted.push_back(i);
    names.erase(names.begin() + (i - 1));
    b.d.pick.pickCount = static_cast<uint16_t>(names.size());
  };
  std::string second;
  b.backend.key(keys::Down).key(keys::AltF8).call([&] {
    second = b.platform.screen.read(5, 11, 5);
  });
  b.backend.key(keys::Enter);
  uint16_t key = 0;
  EXPECT_TRUE(run(key));
  EXPECT_EQ(deleted, (std::vector<int>{2}));
  EXPECT_EQ(b.d.pick.markedCount, -1);
  EXPECT_EQ(second, "gamma");
  EXPECT_EQ(b.d.pick.pickCurrent, 2);
}

// The key hook runs after the list has acted on the key; it may change the key, and true
// ends the pick, cancelled or not by the key it leaves.
TEST_F(List, TheKeyHookSeesEveryKeyAfterTheList) {
  items(10);
  std::vector<std::pair<uint16_t, int>> seen;
  b.d.pick.keyHook = [&](uint16_t& k) {
    seen.emplace_back(k, b.d.pick.pickCurrent);
    if (k == keys::F10) k = keys::Esc;
    return k == keys::F9 || k == keys::Esc;
  };
  b.backend.key(keys::Down).key(keys::F9);
  uint16_t key = 0;
  EXPECT_TRUE(run(key));
  EXPECT_EQ(key, keys::F9);
  EXPECT_EQ(seen, (std::vector<std::pair<uint16_t, int>>{{keys::Down, 2}, {keys::F9, 2}}));
  b.d.pick.listWindowPending = true;
  b.backend.key(keys::F10);
  EXPECT_FALSE(run(key));
  EXPECT_EQ(key, keys::Esc);
}

// The bar stands in the last column inside the frame whenever it is on, even when every item
// shows; its thumb points where the list goes on (sideways for a single item).
TEST_F(List, TheScrollBarShowsForAShortListToo) {
  for (int count : {3, 1}) {
    items(count);
    b.d.pick.scrollBarOn = true;
    std::string bar;
    b.backend
        .call([&] {
          for (int r = 4; r < 4 + count; ++r)
            bar.push_back(static_cast<char>(b.platform.screen.cell(r, 29).ch));
        })
        .key(keys::Enter);
    uint16_t key = 0;
    EXPECT_TRUE(run(key));
    EXPECT_EQ(bar, count == 3 ? "\x19\xB0\xB0" : "\x1D") << count;
  }
}

// The bordered style: items from the third row under the top frame line, a text area one
// column narrower, a bar that much shorter; the extras are drawn once the window is shown.
TEST_F(List, TheBorderedStyleAndItsExtras) {
  items(25);
  b.d.pick.borderedStyle = true;
  b.d.pick.scrollBarOn = true;
  std::vector<int> extras;
  b.d.pick.drawExtras = [&](int x1, int y1, int x2, int y2) {
    extras = {x1, y1, x2, y2, b.d.pick.window && b.d.pick.window->shown() ? 1 : 0};
  };
  std::string first, rowBefore, bar;
  uint8_t firstAttr = 0;
  b.backend
      .call([&] {
        first = b.platform.screen.read(6, 11, 6);
        firstAttr = b.platform.screen.cell(6, 11).attr;
        rowBefore = b.platform.screen.read(5, 11, 6);
        for (int r = 6; r <= 15; ++r)
          bar.push_back(static_cast<char>(b.platform.screen.cell(r, 29).ch));
      })
      .key(keys::Enter);
  uint16_t key = 0;
  EXPECT_TRUE(run(key));
  EXPECT_EQ(first, "Item 1");
  EXPECT_EQ(firstAttr,
            kit::distinctHighlight(b.d.settings.listColours[4], b.d.settings.listColours[1]));
  EXPECT_EQ(rowBefore, "      ");
  EXPECT_EQ(extras, (std::vector<int>{10, 3, 30, 16, 1}));
  EXPECT_EQ(b.d.pick.scrollBarHeight, 10);
  EXPECT_EQ(bar, "\x19\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0");
}

// Item texts are cut at 50 characters, however wide the window.
TEST_F(List, ItemTextsStopAtFiftyCharacters) {
  b.d.pick = PickListState{};
  b.d.pick.pickCount = 1;
  b.d.pick.itemText = [](int) { return std::string(60, 'w'); };
  std::string row;
  b.backend.call([&] { row = b.platform.screen.read(4, 2, 60); }).key(keys::Enter);
  uint16_t key = 0;
  EXPECT_TRUE(pickList(b.d, 1, 3, 79, 16, 1, key));
  EXPECT_EQ(row, std::string(50, 'w') + std::string(10, ' '));
}

// The list leaves the text cursor as it is, and hides the mouse cursor when it ends.
TEST_F(List, CursorsAroundTheList) {
  items(5);
  b.d.display.mousePresent = b.platform.mouse.reset();
  b.platform.screen.setCursorShape(6, 7);
  int start = 0, end = 0;
  bool mouseShown = false;
  b.backend
      .call([&] {
        start = b.platform.screen.cursorStart();
        end = b.platform.screen.cursorEnd();
        mouseShown = b.platform.mouse.visible();
      })
      .key(keys::Enter);
  b.platform.mouse.show();
  uint16_t key = 0;
  EXPECT_TRUE(run(key));
  EXPECT_EQ(start, 6);
  EXPECT_EQ(end, 7);
  EXPECT_TRUE(mouseShown);
  EXPECT_FALSE(b.platform.mouse.visible());
}

// A list started beyond its first page scrolls the start item into view, highlighted, as the
// DBF list does when it comes back after too many marks.
TEST_F(List, AStartBeyondTheFirstPageIsShown) {
  items(25);
  const uint8_t highlight =
      kit::distinctHighlight(b.d.settings.listColours[4], b.d.settings.listColours[1]);
  std::string atStart, afterDown;
  uint8_t startAttr = 0, downAttr = 0;
  b.backend.call([&] {
    atStart = b.platform.screen.read(13, 11, 7);
    startAttr = b.platform.screen.cell(13, 11).attr;
  });
  b.backend.key(keys::Down).call([&] {
    afterDown = b.platform.screen.read(13, 11, 7);
    downAttr = b.platform.screen.cell(13, 11).attr;
  });
  b.backend.key(keys::Enter);
  uint16_t key = 0;
  EXPECT_TRUE(pickList(b.d, 10, 3, 30, 16, 15, key));
  EXPECT_EQ(atStart, "Item 15");
  EXPECT_EQ(startAttr, highlight);
  EXPECT_EQ(afterDown, "Item 16");
  EXPECT_EQ(downAttr, highlight);
  EXPECT_EQ(b.d.pick.pickCurrent, 16);
}
