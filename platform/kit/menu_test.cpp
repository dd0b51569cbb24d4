/*
 * Runs vertical menus and menu bars against scripted input and checks results, drawn cells and
 * help topics. Keys, clicks and callbacks are queued on the backend before run() is called, and
 * run() then consumes them in order. A callback queued ahead of the closing key therefore sees the
 * menu while it is still on screen, which is how the tests read rows, colours and window
 * positions. The parameterised suites cover key handling; the single tests cover drawing, the
 * mouse, placement and F1.
 */
#include <gtest/gtest.h>

#include "platform/kit/kit_test_support.h"
#include "platform/kit/menu_bar.h"
#include "platform/kit/vertical_menu.h"

namespace kit {
namespace {

// The ids equal the positions, so a result can be read as a row number. The first letters F, D, L,
// E, O, H and Q all differ, so a hot letter stands for one item, and z stands for none.
std::vector<MenuItem> mainItems() {
  return {{1, "Field list file"}, {2, "DBF files"}, {3, "Layout file"}, {4, "Edit a text file"},
          {5, "Options", 0, ""},  {6, "Help"},      {7, "Quit"}};
}

// In the order normal, hot, selected, frame, header, disabled. The six values differ, so a cell
// drawn in the wrong role shows up in a comparison.
const MenuColours kColours{0x70, 0x74, 0x1F, 0x71, 0x7E, 0x78};

struct MenuKeyCase {
  const char* name;
  std::vector<uint16_t> keys;
  int result;
};
// Test names in listings, instead of the raw bytes of the case.
void PrintTo(const MenuKeyCase& c, std::ostream* os) {
  *os << c.name;
}

class VerticalMenuKeys : public KitFixture, public ::testing::WithParamInterface<MenuKeyCase> {};

TEST_P(VerticalMenuKeys, Choose) {
  for (uint16_t k : GetParam().keys) backend.key(k);
  VerticalMenu menu(kit, " Screen Designer 2.01 ", mainItems(), kColours);
  EXPECT_EQ(menu.run(10, 5), GetParam().result);
  // A menu that returned too early would leave keys in the script, even if its result happened to
  // match.
  EXPECT_TRUE(backend.scriptDone());
}

using namespace keys;
// The case name becomes part of the test name, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, VerticalMenuKeys,
    ::testing::Values(
        MenuKeyCase{"EnterTakesFirst", {Enter}, 1},
        MenuKeyCase{"DownEnter", {Down, Down, Enter}, 3}, MenuKeyCase{"UpWraps", {Up, Enter}, 7},
        MenuKeyCase{"DownWraps", {End, Down, Enter}, 1},
        MenuKeyCase{"EndHome", {End, Home, Enter}, 1}, MenuKeyCase{"HotLetter", {charKey('l')}, 3},
        MenuKeyCase{"HotLetterUpper", {charKey('Q')}, 7}, MenuKeyCase{"AltLetter", {alt('O')}, 5},
        MenuKeyCase{"UnknownLetterIgnored", {charKey('z'), Enter}, 1},
        MenuKeyCase{"Esc", {Down, Esc}, 0},
        MenuKeyCase{"LeftRightIgnored", {Left, Right, Enter}, 1}),
    [](const auto& test) { return std::string(test.param.name); });

using MenuTest = KitFixture;

TEST_F(MenuTest, DrawsTitleItemsHotLettersAndValuesThenRestores) {
  fillPattern();
  auto before = screen().snapshot();
  std::vector<MenuItem> items = {
      {1, "Screen lines", 0, "25"}, {2, "Colour", 'o'}, {3, "Memo style", 0, "1"}};
  VerticalMenu menu(kit, " Options ", items, kColours);
  std::string rows[5];
  // Runs inside menu.run() below, after the menu is drawn and before Esc closes it. The locals are
  // captured by reference and are checked only after run() has returned.
  backend.call([&] {
    for (int r = 0; r < 5; ++r) rows[r] = screen().read(3 + r, 5, menu.width());
  });
  backend.key(keys::Esc);
  EXPECT_EQ(menu.run(5, 3), 0);
  const int w = menu.width();
  // The widest text has 12 characters, then 2 blanks and the 2 of "25": 16. With a blank and a
  // frame column on each side the menu is 20 wide, and shorter rows are padded between text and
  // value to match.
  EXPECT_EQ(w, 2 + 1 + 16 + 1);  // "Screen lines" + 2 + "25", blank either side, frame
  EXPECT_EQ(rows[0].substr(0, 1), "\xDA");
  EXPECT_NE(rows[0].find(" Options "), std::string::npos);
  EXPECT_EQ(rows[1], "\xB3 Screen lines  25 \xB3");
  EXPECT_EQ(rows[2], "\xB3 Colour           \xB3");
  EXPECT_EQ(rows[3], "\xB3 Memo style     1 \xB3");
  EXPECT_EQ(screen().snapshot(), before);
}

TEST_F(MenuTest, ColoursOfCurrentItemAndHotLetter) {
  std::vector<MenuItem> items = {{1, "Add"}, {2, "Colour", 'O'}};
  VerticalMenu menu(kit, "", items, kColours);
  Cell selected, hot, plain;
  backend.call([&] {
    // With the menu at column 1 the frame takes column 1 and a blank column 2, so text starts at
    // column 3; the top frame puts the first item on row 2. The current item's hot letter is
    // expected in the selected colour, not the hot one.
    selected = screen().cell(2, 3);  // 'A' of the current item
    hot = screen().cell(3, 4);       // 'o' of Colour
    plain = screen().cell(3, 3);     // 'C'
  });
  backend.key(keys::Esc);
  menu.run(1, 1);
  EXPECT_EQ(selected, (Cell{'A', 0x1F}));
  EXPECT_EQ(hot, (Cell{'o', 0x74}));
  EXPECT_EQ(plain, (Cell{'C', 0x70}));
}

TEST_F(MenuTest, DisabledItemsAreSkipped) {
  std::vector<MenuItem> items = {{1, "One"}, {2, "Two", 0, "", false}, {3, "Three"}};
  VerticalMenu menu(kit, "", items, kColours);
  // Down from One has to pass over Two and land on Three.
  backend.keys({keys::Down, keys::Enter});
  EXPECT_EQ(menu.run(1, 1), 3);
  backend.key(keys::charKey('t'));  // the hot letter T belongs to Two (off) and Three; it chooses
  EXPECT_EQ(menu.run(1, 1), 3);
}

TEST_F(MenuTest, MouseClickChoosesRightButtonLeaves) {
  VerticalMenu menu(kit, "", mainItems(), kColours);
  // The arguments are column, row and button. Row 5 is the top frame, so the fourth item is on row
  // 9.
  backend.click(12, 5 + 4, 1);  // fourth item row
  EXPECT_EQ(menu.run(10, 5), 4);
  EXPECT_EQ(menu.current, 4);
  backend.click(1, 1, 1).click(1, 1, 2);  // a click outside is ignored, the right button leaves
  EXPECT_EQ(menu.run(10, 5), 0);
}

TEST_F(MenuTest, MovedInsideTheScreen) {
  VerticalMenu menu(kit, "", mainItems(), kColours);
  int left = 0, top = 0;
  backend.call([&] {
    left = kit.top()->left();
    top = kit.top()->top();
  });
  backend.key(keys::Esc);
  menu.run(75, 22);
  // The menu is pushed back until its last column is 80. The longest item has 16 characters, which
  // makes the menu 20 wide and left 61. The same sum against 25 lines gives top.
  EXPECT_EQ(left, 80 - menu.width() + 1);
  EXPECT_EQ(top, 25 - menu.height() + 1);
}

// The titles start their entries at columns 2, 7, 14 and 20, and their hot letters are B, T, M and
// Q. Tests below rely on these columns, so renaming a title changes expected positions too.
MenuBar editBar(Kit& kit) {
  MenuBar bar(kit, kColours);
  bar.addPulldown("Box", {{11, "Add"}, {12, "Change"}, {13, "Delete"}, {14, "Colour", 'O'}});
  bar.addPulldown("Title", {{21, "Add"}, {22, "Change"}, {23, "Delete"}, {24, "Repeat"}});
  bar.addPulldown("Menu", {{31, "New menu"}, {32, "Add option"}});
  bar.addPulldown("Quit", {{91, "New layout"}, {92, "Quit"}});
  return bar;
}

struct BarCase {
  const char* name;
  int openFirst;
  std::vector<uint16_t> keys;
  int result;
};
// Test names in listings, instead of the raw bytes of the case.
void PrintTo(const BarCase& c, std::ostream* os) {
  *os << c.name;
}

class MenuBarKeys : public KitFixture, public ::testing::WithParamInterface<BarCase> {};

TEST_P(MenuBarKeys, Choose) {
  fillPattern();
  auto before = screen().snapshot();
  for (uint16_t k : GetParam().keys) backend.key(k);
  MenuBar bar = editBar(kit);
  EXPECT_EQ(bar.run(GetParam().openFirst), GetParam().result);
  EXPECT_TRUE(backend.scriptDone());
  // Whatever way the bar is left, the pattern it and its pulldowns covered must be back.
  EXPECT_EQ(screen().snapshot(), before);
}

// The same key can mean two things: in RightDownEnter the first Down opens the Title pulldown and
// the second moves to Change, giving 22. In EscPulldownThenAnother, Esc returns to the bar, Right
// moves to Menu, and the two Enters open it and take its first item.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuBarKeys,
    ::testing::Values(BarCase{"EnterOpensFirst", 0, {Enter, Enter}, 11},
                      BarCase{"RightDownEnter", 0, {Right, Down, Down, Enter}, 22},
                      BarCase{"LeftWrapsToLast", 0, {Left, Enter, Enter}, 91},
                      BarCase{"HotLetterOnBar", 0, {charKey('m'), charKey('a')}, 32},
                      BarCase{"AltLetterOnBar", 0, {alt('T'), charKey('r')}, 24},
                      BarCase{"OpenFirstTitle", 2, {charKey('d')}, 23},
                      BarCase{"RightMovesBetweenPulldowns", 1, {Right, Right, Enter}, 31},
                      BarCase{"LeftMovesBetweenPulldowns", 1, {Left, Down, Enter}, 92},
                      BarCase{"AltLetterSwitchesPulldown", 1, {alt('Q'), Enter}, 91},
                      BarCase{"EscClosesPulldownThenBar", 2, {Esc, Esc}, 0},
                      BarCase{"EscPulldownThenAnother", 2, {Esc, Right, Enter, Enter}, 31},
                      BarCase{"EscOnBar", 0, {Esc}, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(MenuTest, BarDrawsEntriesStatusAndPulldownUnderItsEntry) {
  MenuBar bar = editBar(kit);
  bar.status = "Screen 1/2  12:40";
  std::string bar1, pull;
  int pullLeft = 0;
  backend.call([&] {
    bar1 = screen().rowText(1);
    pullLeft = kit.top()->left();
    pull = screen().read(3, pullLeft, 10);
  });
  // One Esc closes the pulldown, the second leaves the bar.
  backend.key(keys::Esc).key(keys::Esc);
  bar.run(2);
  EXPECT_EQ(bar1.substr(0, 26), "  Box  Title  Menu  Quit  ");
  // The 17 characters of the status fill columns 63 to 79, so the 0-based start is 62.
  EXPECT_EQ(bar1.substr(80 - 1 - 17, 17), "Screen 1/2  12:40");
  EXPECT_EQ(bar.entryColumn(2), 7);
  // The frame starts one column left of the entry at 7. With frame and blank before it, item text
  // begins at column 8, right under the title's first letter.
  EXPECT_EQ(pullLeft, 6);
  EXPECT_EQ(pull, "\xB3 Add    \xB3");
  EXPECT_EQ(bar.entryForAltKey(keys::alt('B')), 1);
  EXPECT_EQ(bar.entryForAltKey(keys::alt('X')), 0);
}

TEST_F(MenuTest, BarMouse) {
  MenuBar bar = editBar(kit);
  // Click on "Menu" on the bar, then on its second item (row 2 frame, items from row 3).
  backend.click(bar.entryColumn(3) + 1, 1, 1).click(bar.entryColumn(3) + 1, 4, 1);
  EXPECT_EQ(bar.run(0), 32);
  // The bar starts closed again with Menu still current, so the click is read by the bar itself
  // and not by a pulldown.
  backend.click(40, 15, 1);  // a click away from the bar leaves it
  EXPECT_EQ(bar.run(0), 0);
}

}  // namespace
}  // namespace kit

namespace kit {
namespace {

// F1 asks for help about the innermost place: a menu's own topic, else the one around it;
// the menu goes on afterwards.
TEST_F(MenuTest, F1AsksForHelpAboutThePlace) {
  std::vector<int> asked;
  kit.helpHandler = [&](int topic) { asked.push_back(topic); };
  // Stands for a caller's own help topic; it must stay in scope while the menus run, as plain has
  // no topic and falls back to 40.
  HelpPlace around(kit, 40);
  VerticalMenu plain(kit, " Main ", mainItems(), kColours);
  backend.key(keys::F1).key(keys::Down).key(keys::Enter);
  EXPECT_EQ(plain.run(10, 5), 2);
  VerticalMenu own(kit, " Options ", mainItems(), kColours);
  own.helpTopic = 12;
  backend.key(keys::F1).key(keys::Esc);
  EXPECT_EQ(own.run(10, 5), 0);
  // The menu's topic 12 must be gone once run() has returned.
  EXPECT_EQ(kit.helpTopic, 40);

  MenuBar bar(kit, kColours);
  bar.helpTopic = 8;
  bar.addPulldown("Box", {{1, "Add"}, {2, "Change"}});
  bar.pulldown(1).helpTopic = 9;
  bar.addPulldown("Title", {{3, "Add"}});
  // F1 on the bare bar, then in the Box pulldown, then in Title (no topic of its own: the bar's).
  backend.key(keys::F1)
      .key(keys::Enter)
      .key(keys::F1)
      .key(keys::Right)
      .key(keys::F1)
      .key(keys::Enter);
  EXPECT_EQ(bar.run(), 3);
  // In order: plain's fallback 40, own's 12, the bare bar's 8, Box's 9, and 8 again for Title.
  EXPECT_EQ(asked, (std::vector<int>{40, 12, 8, 9, 8}));
  EXPECT_TRUE(backend.scriptDone());
}

}  // namespace
}  // namespace kit
