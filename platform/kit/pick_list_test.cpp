#include "platform/kit/pick_list.h"

#include <gtest/gtest.h>

#include "platform/kit/kit_test_support.h"
#include "platform/kit/pick_list_bar.h"

namespace kit {
namespace {

// The six values differ from one another, so an attribute read back from a cell tells which role
// the list used for it.
const PickListColours kColours{0x3F, 0x3E, 0x1F, 0x30, 0x3B, 0x1E};

// Texts count from 1 like the list's own indices, so "Item 16" on a row means index 16 is shown
// there.
std::vector<std::string> numbered(int n) {
  std::vector<std::string> v;
  for (int i = 1; i <= n; ++i) v.push_back("Item " + std::to_string(i));
  return v;
}

struct PickCase {
  const char* name;
  int count;
  std::vector<uint16_t> keys;
  int result;
  int top;  // first item shown when the list ended
};
// Test names in listings, instead of the raw bytes of the case.
void PrintTo(const PickCase& c, std::ostream* os) {
  *os << c.name;
}

class PickListKeys : public KitFixture, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickListKeys, MovesAndPicks) {
  const PickCase& c = GetParam();
  for (uint16_t k : c.keys) backend.key(k);
  PickList list(kit, numbered(c.count), kColours);
  EXPECT_EQ(list.run(10, 5, 0, 16), c.result);  // 10 item rows
  EXPECT_EQ(list.top, c.top);
  EXPECT_TRUE(backend.scriptDone());
}

using namespace keys;
INSTANTIATE_TEST_SUITE_P(
    Keys, PickListKeys,
    ::testing::Values(
        PickCase{"Enter", 25, {Enter}, 1, 1}, PickCase{"Down", 25, {Down, Down, Enter}, 3, 1},
        PickCase{"UpAtTopStays", 25, {Up, Enter}, 1, 1},
        PickCase{"DownScrolls", 25, {PgDn, Up, Up, Down, Down, Down, Down, Enter}, 13, 9},
        PickCase{"End", 25, {End, Enter}, 25, 16},
        PickCase{"PgDnKeepsRow", 25, {Down, PgDn, Enter}, 12, 11},
        PickCase{"PgDnStopsAtLastPage", 25, {PgDn, PgDn, PgDn, Enter}, 16, 16},
        PickCase{"PgUpBack", 25, {PgDn, Down, PgUp, Enter}, 2, 1},
        PickCase{"HomeFromEnd", 25, {End, Home, Enter}, 1, 1},
        PickCase{"DownAtLastStays", 3, {End, Down, Enter}, 3, 1},
        PickCase{"Esc", 25, {Down, Esc}, 0, 1}, PickCase{"F2WithoutMarking", 25, {F2, Enter}, 1, 1},
        PickCase{"F3WithoutMarking", 25, {Down, F3, Enter}, 2, 1},
        PickCase{"AltF8DeletesNothing", 25, {Down, AltF8, Enter}, 2, 1}),
    [](const auto& test) { return std::string(test.param.name); });

using PickListTest = KitFixture;

TEST_F(PickListTest, EndShowsTheLastPageHighlighted) {
  PickList list(kit, numbered(25), kColours);
  std::string first, last;
  Cell lastCell;
  backend.key(keys::End).call([&] {
    first = screen().read(6, 12, 7);
    last = screen().read(15, 12, 7);
    lastCell = screen().cell(15, 12);
  });
  backend.key(keys::Esc);
  list.run(10, 5, 0, 16);
  EXPECT_EQ(first, "Item 16");
  EXPECT_EQ(last, "Item 25");
  // 0x30 over rows of 0x3F would differ by its text alone: the row is reverse video.
  EXPECT_EQ(lastCell.attr, 0x73);
}

TEST_F(PickListTest, EmptyListMakesNoWindow) {
  PickList list(kit, {}, kColours);
  auto before = screen().snapshot();
  EXPECT_EQ(list.run(1, 1, 0, 12), 0);
  EXPECT_EQ(list.lastKey, 0xFFF0);
  EXPECT_EQ(screen().snapshot(), before);
}

// The pattern gives the covered cells distinct content to lose, so comparing snapshots shows
// whether closing the window puts them back.
TEST_F(PickListTest, ShrinksToFitAndRestoresTheScreen) {
  fillPattern();
  auto before = screen().snapshot();
  PickList list(kit, {"one", "two", "three"}, kColours);
  list.title = " T ";
  int bottom = 0, right = 0;
  backend.call([&] {
    bottom = kit.top()->bottom();
    right = kit.top()->right();
  });
  backend.key(keys::Esc);
  list.run(10, 5, 0, 16);
  EXPECT_EQ(bottom, 5 + 3 + 1);
  EXPECT_EQ(right, 10 + 5 + 2 + 1);  // "three", a blank either side, frame
  EXPECT_EQ(screen().snapshot(), before);
}

// After the callback, F3 marks 5 and moves to 4, F3 unmarks 4 and moves to 3, Home goes to 1, and
// F2 marks 1 and moves to 2, which Enter returns. That leaves 1 and 5 marked.
TEST_F(PickListTest, MarkingWithF2AndF3) {
  PickList list(kit, numbered(6), kColours);
  list.markingOn = true;
  Cell mark4, text4;
  // F2 on item 4 marks it and moves to 5; F3 on 5 marks it and moves back to 4; F3 on 4 unmarks it.
  backend.keys({keys::Down, keys::Down, keys::Down, keys::F2}).call([&] {
    // Row 9 is item 4. The highlight has already moved to 5, so the plain marked colour is
    // expected here. The mark takes column 12 and pushes the text to 13.
    mark4 = screen().cell(9, 12);
    text4 = screen().cell(9, 13);
  });
  backend.keys({keys::F3, keys::F3, keys::Home, keys::F2, keys::Enter});
  EXPECT_EQ(list.run(10, 5, 0, 16), 2);
  EXPECT_EQ(mark4, (Cell{0xFB, 0x3B}));
  EXPECT_EQ(text4, (Cell{'I', 0x3B}));
  EXPECT_EQ(list.markedItems(), (std::vector<int>{1, 5}));
  EXPECT_EQ(list.markedCount(), 2);
  list.clearMarks();
  EXPECT_EQ(list.markedCount(), 0);
}

TEST_F(PickListTest, CurrentMarkedItemColour) {
  PickList list(kit, numbered(3), kColours);
  list.markingOn = true;
  list.setMark(1, true);
  Cell c;
  backend.call([&] { c = screen().cell(6, 13); });
  backend.key(keys::Esc);
  list.run(10, 5, 0, 16);
  EXPECT_EQ(c.attr, 0x1E);
  EXPECT_TRUE(list.isMarked(1));
  // Indices just outside 1 to 3 must read as unmarked.
  EXPECT_FALSE(list.isMarked(0));
  EXPECT_FALSE(list.isMarked(4));
}

TEST_F(PickListTest, MouseClickPicksAndRightButtonCancels) {
  PickList list(kit, numbered(25), kColours);
  // Click arguments are column, row and button; row 9 is the fourth row below the frame at row 5.
  backend.click(14, 5 + 4, 1);  // fourth item row
  EXPECT_EQ(list.run(10, 5, 0, 16), 4);
  backend.click(1, 1, 1).click(14, 8, 2);  // outside: nothing; right button: cancel
  EXPECT_EQ(list.run(10, 5, 0, 16), 0);
  EXPECT_EQ(list.lastKey, keys::MouseRight);
}

TEST_F(PickListTest, ScrollBarOnTheRightFrame) {
  PickList list(kit, numbered(25), kColours);
  std::string bar;
  int right = 0;
  backend.call([&] {
    right = kit.top()->right();
    for (int r = 6; r <= 15; ++r) bar.push_back(static_cast<char>(screen().cell(r, right).ch));
  });
  backend.key(keys::Esc);
  list.run(10, 5, 0, 16);
  // Ten rows: the up arrow, eight track cells with the thumb in the first, and the down arrow.
  EXPECT_EQ(bar, "\x18\xB2\xB0\xB0\xB0\xB0\xB0\xB0\xB0\x19");
}

TEST_F(PickListTest, ScrollBarClicks) {
  PickList list(kit, numbered(25), kColours);
  const int right = 10 + 7 + 2 + 1;  // "Item 25", blanks, frame
  std::string bar;
  // Row 15 holds the down arrow, so two clicks move from item 1 to item 3, too short a way for the
  // thumb to leave the first track cell.
  backend.click(right, 15, 1).click(right, 15, 1).call([&] {
    for (int r = 6; r <= 15; ++r) bar.push_back(static_cast<char>(screen().cell(r, right).ch));
  });
  backend.key(keys::Enter);
  EXPECT_EQ(list.run(10, 5, 0, 16), 3);
  EXPECT_EQ(bar.substr(0, 3), "\x18\xB2\xB0");
  bar.clear();
  backend.click(right, 14, 1).call([&] {  // the bar's last row: the end of the list
    for (int r = 6; r <= 15; ++r) bar.push_back(static_cast<char>(screen().cell(r, right).ch));
  });
  backend.key(keys::Enter);
  EXPECT_EQ(list.run(10, 5, 0, 16), 25);
  EXPECT_EQ(bar.substr(7, 3), "\xB0\xB2\x19");
  backend.click(right, 10, 1).key(keys::Enter);  // the middle: half way
  // The track covers rows 7 to 14, offsets 0 to 7. Row 10 is offset 3, and 3 * 24 / 7 is 10 in
  // integer division, so item 11 is expected.
  EXPECT_EQ(list.run(10, 5, 0, 16), 1 + 3 * 24 / 7);
}

// The filter rewrites the key through its reference, so two ^X act as two Downs and reach item 3;
// F10 then ends the pick with that item as the result.
TEST_F(PickListTest, KeyFilterMapsAndEnds) {
  PickList list(kit, numbered(5), kColours);
  list.keyFilter = [](uint16_t& key) {
    if (key == keys::ctrl('X')) key = keys::Down;
    return key == keys::F10;
  };
  backend.keys({keys::ctrl('X'), keys::ctrl('X'), keys::F10});
  EXPECT_EQ(list.run(10, 5, 0, 16), 3);
  EXPECT_EQ(list.lastKey, keys::F10);
}

// The bar is drawn only when the items do not all show and there are rows for both arrows
// and a thumb; otherwise the right frame stays a frame.
TEST_F(PickListTest, NoScrollBarWhenEveryItemShowsOrTheWindowIsLow) {
  struct Case {
    int count, bottom;
  };
  for (Case c : {Case{5, 16}, Case{10, 16}, Case{25, 8}}) {
    PickList list(kit, numbered(c.count), kColours);
    std::string column;
    backend.call([&] {
      const int right = kit.top()->right();
      for (int r = 6; r < kit.top()->bottom(); ++r)
        column.push_back(static_cast<char>(screen().cell(r, right).ch));
    });
    backend.key(keys::Esc);
    list.run(10, 5, 0, c.bottom);
    EXPECT_EQ(column, std::string(static_cast<size_t>(std::min(c.count, c.bottom - 6)), '\xB3'))
        << c.count << " items, bottom " << c.bottom;
  }
}

// The thumb does not follow a held button: the list moves only when the button comes up,
// as a click where it came up.
TEST_F(PickListTest, TheThumbIsNotDragged) {
  PickList list(kit, numbered(25), kColours);
  const int right = 10 + 7 + 2 + 1;
  int whileHeld = 0;
  backend.mouse(right, 7, 1).mouse(right, 12, 1).call([&] { whileHeld = list.current; });
  backend.mouse(right, 12, 0).key(keys::Enter);
  EXPECT_EQ(list.run(10, 5, 0, 16), 1 + 5 * 24 / 7);
  EXPECT_EQ(whileHeld, 1);
}

// The text cursor is hidden while the list runs and comes back as it was; the mouse cursor
// shows and then is as it was before.
TEST_F(PickListTest, CursorsAroundTheList) {
  PickList list(kit, numbered(5), kColours);
  screen().setCursorShape(6, 7);
  platform.mouse.hide();
  int start = 0;
  bool mouseShown = false;
  backend.call([&] {
    start = screen().cursorStart();
    mouseShown = platform.mouse.visible();
  });
  backend.key(keys::Enter);
  list.run(10, 5, 0, 16);
  EXPECT_EQ(start, 0x20);
  EXPECT_TRUE(mouseShown);
  EXPECT_EQ(screen().cursorStart(), 6);
  EXPECT_EQ(screen().cursorEnd(), 7);
  EXPECT_FALSE(platform.mouse.visible());
}

}  // namespace
}  // namespace kit

// The inside bar's thumb stands where the current item is in a list of any length.
TEST(PickListBarThumb, InsideTheFrameFollowsTheItemInLongLists) {
  kit::PickListBar bar;
  bar.style = kit::ScrollBarStyle::InsideFrame;
  bar.height = 10;
  const struct {
    int current, count, row;
  } cases[] = {
      {1, 8000, 1}, {8000, 8000, 10}, {4000, 8000, 6}, {7000, 8000, 9}, {2, 3, 7},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bar.thumbRow(c.current, c.count), c.row) << c.current << " of " << c.count;
}
