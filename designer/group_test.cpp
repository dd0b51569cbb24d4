// Groups on the canvas, through the edit loop on scripted keys and mouse: marking by F8,
// Shift-arrows and a mouse rectangle; moving, aligning, copying and deleting the marked, each
// one undo step; and the status line that says where the edit cursor is.
#include <gtest/gtest.h>

#include "designer/edit_menu.h"
#include "designer/edit_test_support.h"

using namespace edit_test;
namespace k = keys;

namespace {

struct Spot {
  int promptLeft, dataLeft, row;
};

Spot spotOf(const Designer& d, int f) {
  return {d.layout.items[Layout::promptItem(f)].left, d.layout.items[Layout::dataItem(f)].left,
          d.layout.items[Layout::dataItem(f)].top};
}

bool operator==(const Spot& a, const Spot& b) {
  return a.promptLeft == b.promptLeft && a.dataLeft == b.dataLeft && a.row == b.row;
}

// Moves the edit cursor from (41,13) to (col,row) with arrow keys.
void cursorTo(Canvas& c, int col, int row, int fromCol = 41, int fromRow = 13) {
  for (; fromRow < row; ++fromRow) c.keys().key(k::Down);
  for (; fromRow > row; --fromRow) c.keys().key(k::Up);
  for (; fromCol < col; ++fromCol) c.keys().key(k::Right);
  for (; fromCol > col; --fromCol) c.keys().key(k::Left);
}

}  // namespace

TEST(Groups, F8MarksAndAligningPromptsIsOneUndoStep) {
  Canvas c;
  const int a = c.field("NAME", 'C', 10, 3, 5, 12);
  const int b = c.field("CITY", 'C', 10, 4, 9, 16);
  const int x = c.field("ZIP", 'C', 5, 5, 2, 8);
  const int lone = c.field("MEMO", 'C', 5, 8, 30, 40);
  c.draw();
  // F8 on each of the three prompts.
  cursorTo(c, 5, 3);
  c.keys().key(k::F8);
  cursorTo(c, 9, 4, 5, 3);
  c.keys().key(k::F8);
  cursorTo(c, 2, 5, 9, 4);
  c.keys().key(k::F8);
  c.keys().call([&] {
    EXPECT_EQ(c.d.edit.markedCount, 3);
    EXPECT_NE(c.platform.screen.statusLine().find("3 marked"), std::string::npos);
    EXPECT_EQ(c.platform.screen.cell(3, 5).attr, 0x2F);   // a marked prompt
    EXPECT_NE(c.platform.screen.cell(8, 30).attr, 0x2F);  // an unmarked one
  });
  // Edit menu, Align prompts' left edges: every field moves as a whole to column 2.
  c.keys().key(k::Esc).type("ep");  // the menu closes on the canvas
  c.keys().call([&] {
    EXPECT_TRUE((spotOf(c.d, a) == Spot{2, 9, 3}));
    EXPECT_TRUE((spotOf(c.d, b) == Spot{2, 9, 4}));
    EXPECT_TRUE((spotOf(c.d, x) == Spot{2, 8, 5}));
    EXPECT_TRUE((spotOf(c.d, lone) == Spot{30, 40, 8}));
  });
  // One Ctrl-Z puts all three back; Ctrl-Y aligns them again.
  c.keys().key(k::ctrl('Z'));
  c.keys().call([&] {
    EXPECT_TRUE((spotOf(c.d, a) == Spot{5, 12, 3}));
    EXPECT_TRUE((spotOf(c.d, b) == Spot{9, 16, 4}));
    EXPECT_TRUE((spotOf(c.d, x) == Spot{2, 8, 5}));
    EXPECT_NE(c.row(1).find("Undo: align prompts"), std::string::npos);
    EXPECT_NE(c.platform.screen.statusLine().find("Undo: align prompts"), std::string::npos);
  });
  c.keys().key(k::ctrl('Y'));
  c.keys().call([&] { EXPECT_TRUE((spotOf(c.d, b) == Spot{2, 9, 4})); });
  c.quitAnswering(true);
  c.run();
}

TEST(Groups, ShiftArrowsMarkARectangleAndEnterMovesTheMarked) {
  Canvas c;
  const int a = c.field("NAME", 'C', 10, 3, 1, 7);
  const int b = c.field("CITY", 'C', 10, 4, 1, 7);
  const int t = c.title("Header", 20, 5);
  const int out = c.field("ZIP", 'C', 5, 9, 1, 6);
  c.draw();
  cursorTo(c, 2, 3);
  c.keys().shifted(k::Down).shifted(k::Down);  // rows 3..5 at column 2 ...
  c.keys().shifted(k::End);                    // ... to column 80: the title too
  c.keys().call([&] { EXPECT_EQ(c.d.edit.markedCount, 3); });
  // A plain arrow ends the rectangle; the marks stay. Enter on a marked prompt carries them.
  c.keys().key(k::Home).key(k::Up).key(k::Up).key(k::Enter);
  c.keys().keys({k::Right, k::Right, k::Right, k::Down}).key(k::Enter);
  c.keys().call([&] {
    EXPECT_TRUE((spotOf(c.d, a) == Spot{4, 10, 4}));
    EXPECT_TRUE((spotOf(c.d, b) == Spot{4, 10, 5}));
    EXPECT_EQ(c.d.layout.titles[t].left, 23);
    EXPECT_EQ(c.d.layout.titles[t].row, 6);
    EXPECT_TRUE((spotOf(c.d, out) == Spot{1, 6, 9}));
  });
  // A move put back with Esc changes nothing.
  c.keys().key(k::Enter).keys({k::Left, k::Left}).key(k::Esc);
  c.keys().call([&] { EXPECT_TRUE((spotOf(c.d, a) == Spot{4, 10, 4})); });
  c.keys().key(k::ctrl('Z'));
  c.keys().call([&] {
    EXPECT_TRUE((spotOf(c.d, a) == Spot{1, 7, 3}));
    EXPECT_EQ(c.d.layout.titles[t].left, 20);
  });
  c.quitAnswering(false);
  c.run();
}

TEST(Groups, AMouseRectangleMarksAndTheGroupIsCopiedToAnotherScreen) {
  Canvas c;
  c.d.layout.screenCount = 2;
  const int a = c.field("NAME", 'C', 10, 3, 1, 7);
  c.title("Orders", 30, 2);
  c.box(25, 1, 45, 4);
  c.d.layout.menuCount = 1;
  c.d.layout.menuScreen[1] = 1;
  c.title("Save", 30, 3, 1);  // an option: it stays with its menu
  c.draw();
  // Press on empty canvas at (60,6), drag to (1,1), let go.
  c.keys()
      .mouse(60, 6, 1)
      .after(20)
      .mouse(30, 3, 1)
      .after(20)
      .mouse(1, 1, 1)
      .after(20)
      .mouse(1, 1, 0)
      .after(20);
  c.keys().call([&] { EXPECT_EQ(c.d.edit.markedCount, 4); });
  c.keys().key(k::Esc).type("eo").type("2").key(k::Enter);
  c.keys().call([&] {
    const Layout& L = c.d.layout;
    EXPECT_EQ(L.fieldCount, 2);
    EXPECT_EQ(L.fields[2].screen, 2);
    EXPECT_EQ(L.fields[2].name.str(), "NAME");
    EXPECT_TRUE((spotOf(c.d, 2) == spotOf(c.d, a)));
    EXPECT_EQ(L.titleCount, 3);
    EXPECT_EQ(L.titles[3].screen, 2);
    EXPECT_EQ(L.titles[3].text->str(), "Orders");
    EXPECT_EQ(L.boxCount, 2);
    EXPECT_EQ(L.boxes[2].screen, 2);
    EXPECT_EQ(L.boxes[2].left, 25);
  });
  // One undo takes the whole copy back.
  c.keys().key(k::ctrl('Z'));
  c.keys().call([&] {
    EXPECT_EQ(c.d.layout.fieldCount, 1);
    EXPECT_EQ(c.d.layout.titleCount, 2);
    EXPECT_EQ(c.d.layout.boxCount, 1);
  });
  c.quitAnswering(false);
  c.run();
}

TEST(Groups, DelDeletesTheMarkedAfterAskingAndUndoBringsThemBack) {
  Canvas c;
  const int a = c.field("NAME", 'C', 10, 3, 1, 7);
  const int b = c.field("CITY", 'C', 10, 4, 1, 7);
  const int t = c.title("Header", 20, 6);
  c.draw();
  cursorTo(c, 1, 3);
  c.keys().key(k::F8).key(k::Down).key(k::F8);
  c.keys().key(k::Del).type("n");
  c.keys().call([&] { EXPECT_EQ(c.d.layout.fields[a].screen, 1); });
  c.keys().key(k::Del).type("y");
  c.keys().call([&] {
    EXPECT_EQ(c.d.layout.fields[a].screen, 0);
    EXPECT_EQ(c.d.layout.fields[b].screen, 0);
    EXPECT_EQ(c.d.layout.titles[t].screen, 1);
    EXPECT_EQ(c.row(3).find("NAME"), std::string::npos);
    EXPECT_EQ(c.d.edit.markedCount, 0);
  });
  c.keys().key(k::ctrl('Z'));
  c.keys().call([&] {
    EXPECT_EQ(c.d.layout.fields[a].screen, 1);
    EXPECT_EQ(c.d.layout.fields[b].screen, 1);
    EXPECT_EQ(c.row(3).substr(0, 4), "NAME");
  });
  c.quitAnswering(false);
  c.run();
}

TEST(Groups, DataAreasAlignedAndClosedUp) {
  Canvas c;
  const int a = c.field("NAME", 'C', 10, 3, 1, 7);
  const int b = c.field("POSTCODE", 'C', 6, 4, 1, 20);
  const int w = c.field("WIDE", 'C', 40, 5, 1, 30);
  c.draw();
  cursorTo(c, 1, 3);
  c.keys().shifted(k::Down).shifted(k::Down);
  // Align data areas: all to column 30 (the rightmost); WIDE cannot pass the edge, so stays.
  c.keys().key(k::Esc).type("ea");
  c.keys().call([&] {
    EXPECT_TRUE((spotOf(c.d, a) == Spot{1, 30, 3}));
    EXPECT_TRUE((spotOf(c.d, b) == Spot{1, 30, 4}));
    EXPECT_TRUE((spotOf(c.d, w) == Spot{1, 30, 5}));
  });
  // Close up: one column of data areas, one blank column after the longest prompt
  // (POSTCODE: prompt 1..9, so column 11).
  c.keys().key(k::Esc).type("ec");
  c.keys().call([&] {
    EXPECT_EQ(spotOf(c.d, a).dataLeft, 11);
    EXPECT_EQ(spotOf(c.d, b).dataLeft, 11);
    EXPECT_EQ(spotOf(c.d, w).dataLeft, 11);
    EXPECT_EQ(spotOf(c.d, a).promptLeft, 1);
  });
  c.keys().key(k::ctrl('Z'));
  c.keys().call([&] { EXPECT_EQ(spotOf(c.d, b).dataLeft, 30); });
  c.quitAnswering(true);
  c.run();
}

TEST(Groups, StatusLineNamesTheCellAndTheScreen) {
  Canvas c;
  c.d.layout.screenCount = 3;
  c.field("NAME", 'C', 10, 3, 1, 7);
  c.draw();
  c.keys().key(k::Down).key(k::Right);
  c.keys().call([&] { EXPECT_EQ(c.platform.screen.statusLine(), " 14:42  Screen 1/3"); });
  c.quitAnswering(false);
  c.run();
  EXPECT_EQ(c.platform.screen.statusLine(), "");  // not in the menus after the canvas
}

// On a terminal shorter than the screen the question stands by the title it is about.
TEST(Groups, TheDeleteQuestionStaysNextToItsTitleOnAShortTerminal) {
  Canvas c;
  c.backend.terminalRows = 24;
  c.backend.terminalColumns = 80;
  c.platform.screen.setLines(43);
  c.d.display.screenLines = 43;
  c.field("NAME", 'C', 10, 3, 1, 7);
  c.title("Low title", 10, 43);
  c.draw();
  int questionRow = 0;
  c.keys().key(k::Esc).type("td");
  cursorTo(c, 12, 43);
  c.keys().key(k::Enter);
  c.keys().call([&] {
    for (int r = 1; r <= 43; ++r)
      if (c.row(r).find("Delete Title (Y/N)?") != std::string::npos) questionRow = r;
  });
  c.keys().type("n").type("qq");  // the bar opens again after the question
  c.run();
  EXPECT_EQ(questionRow, 41);  // the window covers rows 40..42, right above row 43
}

TEST(Groups, DraggingAMarkedObjectCarriesTheWholeGroup) {
  Canvas c;
  const int a = c.field("NAME", 'C', 10, 3, 1, 7);
  const int b = c.field("CITY", 'C', 10, 4, 1, 7);
  const int t = c.title("Header", 30, 6);
  c.draw();
  cursorTo(c, 1, 3);
  c.keys().key(k::F8).key(k::Down).key(k::F8);
  // Press on CITY's data area, drag three columns right and two rows down, let go.
  c.keys()
      .mouse(8, 4, 1)
      .after(20)
      .mouse(10, 5, 1)
      .after(20)
      .mouse(11, 6, 1)
      .after(20)
      .mouse(11, 6, 0)
      .after(20);
  c.keys().call([&] {
    EXPECT_TRUE((spotOf(c.d, a) == Spot{4, 10, 5}));
    EXPECT_TRUE((spotOf(c.d, b) == Spot{4, 10, 6}));
    EXPECT_EQ(c.d.layout.titles[t].left, 30);  // not marked: it stays
  });
  c.keys().key(k::ctrl('Z'));
  c.keys().call([&] {
    EXPECT_TRUE((spotOf(c.d, a) == Spot{1, 7, 3}));
    EXPECT_TRUE((spotOf(c.d, b) == Spot{1, 7, 4}));
    EXPECT_NE(c.row(1).find("Undo: move group"), std::string::npos) << c.row(1);
  });
  c.quitAnswering(false);
  c.run();
}

// The bar's right end keeps the screen count whole with two-digit screens and rows too.
TEST(Groups, TheBarStatusFitsWithTwoDigitScreens) {
  Canvas c;
  c.d.layout.screenCount = 11;
  c.d.edit.currentScreen = 1;
  c.d.edit.cursorY = 13;
  c.d.edit.cursorX = 41;
  EXPECT_EQ(editMenuStatus(c.d), "Screen 1/11 13:41 ");
  c.d.edit.currentScreen = 10;
  EXPECT_EQ(editMenuStatus(c.d), "Scr 10/11 13:41 ");
  c.d.layout.screenCount = 2;
  c.d.edit.currentScreen = 1;
  EXPECT_EQ(editMenuStatus(c.d), "Screen 1/2  13:41 ");
}
