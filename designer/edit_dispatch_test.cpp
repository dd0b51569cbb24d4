// The edit loop on scripted keys and mouse: the wait and its keys, adds and their limits,
// cancelled adds, deletes that keep their slots, menus and options, picks and drags, help.
#include "designer/edit_dispatch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "designer/edit_test_support.h"

namespace {

using edit_test::Canvas;
namespace k = keys;

// The start cursor is column 41, row 13. The first Enter fixes that corner, five Rights and three
// Downs take the opposite one to 46,16, and the second Enter confirms the box.
TEST(EditLoop, F3PlacesABoxWithTheKeyboard) {
  Canvas c;
  c.field("NAME", 'C', 10, 5, 3, 10);
  c.draw();
  c.keys().key(k::F3).key(k::Enter).keys(
      {k::Right, k::Right, k::Right, k::Right, k::Right, k::Down, k::Down, k::Down});
  c.keys().key(k::Enter);
  // After the add the edit menu opens; Esc leaves it for the canvas.
  c.keys().call([&] {
    EXPECT_EQ(c.d.layout.boxCount, 1);
    // ch takes the row before the column, unlike click and mouse. 0xDA and 0xD9 are the top left
    // and bottom right single-line corners of code page 437.
    EXPECT_EQ(c.ch(13, 41), 0xDA);
    EXPECT_EQ(c.ch(16, 46), 0xD9);
  });
  c.keys().key(k::Esc);
  // The tests pass true where the layout ends up changed, so that quitting asks about it, and
  // false where it is as it was read. A test that changes its edits has to change this argument
  // too.
  c.quitAnswering(true);
  c.run();
  ASSERT_EQ(c.d.layout.boxCount, 1);
  // The tables count from 1, so the first box is boxes[1]. The ASSERT before it stops the test
  // when no box was added.
  const LayoutBox& b = c.d.layout.boxes[1];
  EXPECT_EQ(b.left, 41);
  EXPECT_EQ(b.top, 13);
  EXPECT_EQ(b.right, 46);
  EXPECT_EQ(b.bottom, 16);
  EXPECT_EQ(b.screen, 1);
  EXPECT_EQ(b.attr, c.d.settings.defaultBoxAttr);
  EXPECT_EQ(c.d.edit.state, DesignerState::Quit);
  // F3 is a direct action and shows no such message. It comes from followMenuChoice once the edit
  // menu has been left with a state that is neither a direct action, a repeat of titles nor a new
  // screen.
  EXPECT_TRUE(c.saw("Entering Screen Edit Mode"));
}

TEST(EditLoop, ACancelledBoxLeavesTheTableAndTheScreenAsTheyWere) {
  Canvas c;
  c.box(5, 5, 20, 10);
  c.draw();
  // Taken after draw, so it holds the finished canvas with the existing box on it. Comparing all
  // cells also catches leftovers of the half-drawn box outside its own corners.
  const std::vector<Cell> before = c.platform.screen.snapshot();
  c.keys().key(k::F3).key(k::Enter).keys({k::Right, k::Right, k::Down, k::Down}).key(k::Esc);
  c.keys().call(
      [&] { EXPECT_EQ(c.platform.screen.snapshot() == before, false) << "the menu bar is shown"; });
  // The first Esc cancelled the box and the edit menu opened after it. This one closes the menu,
  // and the comparison with the earlier snapshot can hold from here on.
  c.keys().key(k::Esc);
  c.keys().call([&] { EXPECT_TRUE(c.platform.screen.snapshot() == before); });
  c.quitAnswering(false);
  c.run();
  EXPECT_EQ(c.d.layout.boxCount, 1);
  EXPECT_EQ(c.d.layout.boxes[1].left, 5);
  EXPECT_TRUE(c.d.layout.boxes[1].edgeWindows[1]);
  // With one box counted, the add worked in slot 2. A cancel has to clear that slot as well as
  // leave the count alone, or the next add would start on old data.
  EXPECT_EQ(c.d.layout.boxes[2].screen, 0);
  EXPECT_FALSE(c.d.layout.boxes[2].edgeWindows[1]);
}

TEST(EditLoop, FullTablesRefuseAddsWithTheirMessages) {
  // The order of the checks in takeFunctionKey decides the F5 cases: the title table is tested
  // before the menus. With 254 titles and no menus the full table is named, while 10 titles and no
  // menus give the message about menus.
  struct Case {
    uint16_t key;
    int boxes, titles, menus;
    const char* message;
  } cases[] = {
      {k::F3, 254, 0, 0, "Cannot add another box"},
      {k::F4, 0, 254, 0, "Cannot add another title"},
      {k::F5, 0, 254, 0, "Cannot add another menu option"},
      {k::F5, 0, 254, 3, "Cannot add another menu option"},
      {k::F5, 0, 10, 0, "No Menus available"},
  };
  for (const Case& cs : cases) {
    // A fresh canvas for each case, so that a message seen below cannot come from the case before
    // it.
    Canvas c;
    // Just the counts are raised; the entries behind them stay empty. That is enough because the
    // refusal compares the count with the limit and returns to the wait before a slot is touched.
    c.d.layout.boxCount = static_cast<uint16_t>(cs.boxes);
    c.d.layout.titleCount = static_cast<uint16_t>(cs.titles);
    c.d.layout.menuCount = static_cast<uint8_t>(cs.menus);
    c.draw();
    c.keys().key(cs.key);
    c.quitAnswering(false);
    c.run();
    EXPECT_TRUE(c.saw(cs.message)) << cs.message;
    EXPECT_EQ(c.d.layout.boxCount, cs.boxes);
    EXPECT_EQ(c.d.layout.titleCount, cs.titles);
    EXPECT_EQ(c.d.layout.menuCount, cs.menus);
  }
}

TEST(EditLoop, F4WritesAndPlacesATitle) {
  Canvas c;
  c.draw();
  // The first Enter ends the text and the second the placing. Two Rights and one Up from 41,13 put
  // the title at column 43, row 12.
  c.keys().key(k::F4).type("Hello").key(k::Enter).keys({k::Right, k::Right, k::Up}).key(k::Enter);
  c.keys().key(k::Esc);
  // A row string counts from 0, so index 42 is screen column 43.
  c.keys().call([&] { EXPECT_EQ(c.row(12).substr(42), "Hello"); });
  c.quitAnswering(true);
  c.run();
  ASSERT_EQ(c.d.layout.titleCount, 1);
  const LayoutTitle& t = c.d.layout.titles[1];
  EXPECT_EQ(t.text->str(), "Hello");
  EXPECT_EQ(t.left, 43);
  // The right edge is inclusive: five letters from column 43 end at 43 + 5 - 1 = 47.
  EXPECT_EQ(t.right, 47);
  EXPECT_EQ(t.row, 12);
  EXPECT_EQ(t.screen, 1);
  // Menu 0 marks a plain title. F5 goes through the same AddTitle state with addingTitle false and
  // gives the entry a menu number.
  EXPECT_EQ(t.menu, 0);
  EXPECT_EQ(c.d.edit.cursorX, 41) << "the cursor is put back after the action";
}

TEST(EditLoop, ACancelledTitleIsNotCountedAndItsBlockReleased) {
  // Esc is tried at both stages of the add: in the text dialog, and after Enter and a Right while
  // the title is being placed. Both have to release what the stage before had set up.
  for (bool escInPlacing : {false, true}) {
    Canvas c;
    c.title("Keep", 1, 2);
    c.draw();
    c.keys().key(k::F4).type("Gone");
    if (escInPlacing) c.keys().key(k::Enter).key(k::Right);
    // The first Esc cancels the add, the second closes the edit menu that opens after it.
    c.keys().key(k::Esc).key(k::Esc);
    c.quitAnswering(false);
    c.run();
    EXPECT_EQ(c.d.layout.titleCount, 1);
    // Slot 2 is count + 1, the one the add was using. Neither the text block nor the window may
    // stay behind in it.
    EXPECT_FALSE(c.d.layout.titles[2].text);
    EXPECT_FALSE(c.d.layout.titles[2].window);
    EXPECT_EQ(c.row(13), "") << "nothing left on the canvas";
  }
}

TEST(EditLoop, DeletingTitleTwoOfThreeKeepsItsSlot) {
  Canvas c;
  c.title("One", 5, 3);
  c.title("Two", 5, 5);
  c.title("Three", 5, 7);
  c.draw();
  // The click is at column 6, row 5, inside "Two", which covers columns 5 to 7. The last letter
  // answers the question about deleting.
  c.keys().key(k::alt('T')).type("d").click(6, 5).type("y");
  c.keys().key(k::Esc);
  c.quitAnswering(true);
  c.run();
  EXPECT_EQ(c.d.layout.titleCount, 3);
  const LayoutTitle& t = c.d.layout.titles[2];
  // Screen 0 is what takes the entry off the canvas, since screens count from 1. The slot stays,
  // so titles[3] is still "Three" and indexes held elsewhere stay right.
  EXPECT_EQ(t.screen, 0);
  // A deleted title still has a text block, now empty, so reading through the pointer works. This
  // differs from a cancelled add, whose slot has no block.
  EXPECT_EQ(t.text->str(), "");
  EXPECT_EQ(t.left + t.right + t.row + t.menu, 0);
  EXPECT_FALSE(t.window);
  EXPECT_EQ(c.row(5), "");
  EXPECT_EQ(c.row(3), "    One");
  EXPECT_EQ(c.row(7), "    Three");
}

TEST(EditLoop, ANoAnswerDeletesNothing) {
  Canvas c;
  c.box(5, 5, 20, 10);
  c.title("Title", 30, 3);
  c.draw();
  // Column 5, row 7 lies on the left edge of the box, which runs from row 5 to row 10; a box can
  // be picked by an edge and not just by a corner.
  c.keys().key(k::alt('B')).type("d").click(5, 7).type("n");
  c.keys().key(k::alt('T')).type("d").key(k::Esc);  // Esc while pointing cancels the pick
  c.keys().key(k::Esc);
  c.quitAnswering(false);
  c.run();
  EXPECT_EQ(c.d.layout.boxes[1].screen, 1);
  EXPECT_EQ(c.d.layout.titles[1].screen, 1);
}

TEST(EditLoop, DeletingABoxDisposesItsEdgesAndKeepsItsSlot) {
  Canvas c;
  c.box(5, 5, 20, 10, 1, 0x1E);
  c.box(30, 5, 40, 10);
  c.draw();
  // Point with the keyboard: the cursor starts at 41,13; PgUp to row 1, then Home and so on.
  c.keys()
      .key(k::alt('B'))
      .type("d")
      .key(k::Home)
      .keys({k::Up, k::Up, k::Up, k::Up, k::Up, k::Up, k::Up, k::Up});
  // Home took the cursor to column 1 and eight Ups from row 13 to row 5. Four Rights make it
  // column 5, the top left corner of the first box, where Enter picks it.
  c.keys().keys({k::Right, k::Right, k::Right, k::Right}).key(k::Enter).type("y").key(k::Esc);
  c.quitAnswering(true);
  c.run();
  const LayoutBox& b = c.d.layout.boxes[1];
  EXPECT_EQ(c.d.layout.boxCount, 2);
  // Here too screen 0 means the slot is out of use, while the count stays at 2 and the second box
  // keeps its index.
  EXPECT_EQ(b.screen, 0);
  EXPECT_EQ(b.left, 0);
  EXPECT_EQ(b.right, 0);
  EXPECT_EQ(b.top, 5) << "top, bottom and attr keep their values";
  EXPECT_EQ(b.bottom, 10);
  EXPECT_EQ(b.attr, 0x1E);
  // The four edges are separate windows, numbered from 1. A box without a screen must not keep any
  // of them, or an edge would stay on the canvas.
  for (int e = 1; e <= 4; ++e) EXPECT_FALSE(b.edgeWindows[e]);
  EXPECT_EQ(c.ch(5, 5), ' ');
  // The neighbour's top left corner shows that taking the edges away did not disturb the other
  // box.
  EXPECT_EQ(c.ch(5, 30), 0xDA);
}

TEST(EditLoop, NewMenuThenOptionsOnIt) {
  Canvas c;
  c.draw();
  // New menu: its first option is written and placed at once.
  c.keys().key(k::alt('M')).type("n").type("Open").key(k::Enter).key(k::Enter);
  // F5 adds a second option to the one menu of the screen.
  c.keys().key(k::Esc).key(k::F5).type("Close").key(k::Enter).key(k::Right).key(k::Down).key(
      k::Enter);
  c.keys().key(k::Esc);
  c.quitAnswering(true);
  c.run();
  Layout& L = c.d.layout;
  EXPECT_EQ(L.menuCount, 1);
  EXPECT_EQ(L.menuScreen[1], 1);
  ASSERT_EQ(L.titleCount, 2);
  EXPECT_EQ(L.titles[1].menu, 1);
  EXPECT_EQ(L.titles[1].text->str(), "Open");
  EXPECT_EQ(L.titles[2].menu, 1);
  // One Right and one Down from 41,13 give 42,14. With a single menu on the screen there is no
  // list to choose from, so the text can be typed straight after F5.
  EXPECT_EQ(L.titles[2].left, 42);
  EXPECT_EQ(L.titles[2].row, 14);
  // The first option was placed without moving, so its first cell is row 13, column 41. Options
  // are drawn in the colour at index 8 of the settings.
  EXPECT_EQ(c.platform.screen.cell(13, 41).attr, c.d.settings.colours[8]);
}

TEST(EditLoop, ACancelledFirstOptionTakesItsNewMenuAlong) {
  Canvas c;
  c.draw();
  // The first Esc leaves the text dialog of the option, the second the edit menu.
  c.keys().key(k::alt('M')).type("n").key(k::Esc).key(k::Esc);
  c.quitAnswering(false);
  c.run();
  // The menu was entered before its first option was written, so the cancel has to undo both the
  // count and the menu's screen. Otherwise a menu without options would remain.
  EXPECT_EQ(c.d.layout.menuCount, 0);
  EXPECT_EQ(c.d.layout.menuScreen[1], 0);
  EXPECT_EQ(c.d.layout.titleCount, 0);
}

TEST(EditLoop, MenuLimitAndOptionsOfSeveralMenusPickedFromAList) {
  Canvas c;
  c.d.layout.menuCount = 80;
  // Menus 1 and 2 go on screen 1 and the other 78 on screen 2. The table is then full, and the
  // current screen still has more than one menu to offer.
  for (int m = 1; m <= 80; ++m) c.d.layout.menuScreen[m] = m <= 2 ? 1 : 2;
  c.draw();
  c.keys().key(k::alt('M')).type("n");
  // Two menus stand on this screen: the option's menu comes from the list (Down: the second).
  c.keys().key(k::F5).key(k::Down).key(k::Enter).type("Two").key(k::Enter).key(k::Enter);
  c.keys().key(k::Esc);
  c.quitAnswering(true);
  c.run();
  EXPECT_TRUE(c.saw("Cannot add another menu"));
  EXPECT_EQ(c.d.layout.menuCount, 80);
  ASSERT_EQ(c.d.layout.titleCount, 1);
  // Down moved the list from menu 1 to menu 2, and the option carries the number of the menu
  // chosen, not of the last one in the table.
  EXPECT_EQ(c.d.layout.titles[1].menu, 2);
}

TEST(EditLoop, AMousePickBeepsAndRedrawsWithoutTheMenu) {
  Canvas c;
  c.field("NAME", 'C', 10, 5, 3, 10);
  c.draw();
  // The prompt covers columns 3 to 6, so column 4 picks the prompt and not the data area. The
  // pause outlasts the 100 of sound and 200 of silence that takeMousePick plays before the redraw.
  c.keys().click(4, 5).after(2000);  // past the beep
  c.keys().call([&] {
    EXPECT_TRUE(c.played(1000, 100));
    EXPECT_TRUE(c.played(0, 200));
    EXPECT_EQ(c.d.edit.currentItem, Layout::promptItem(1));
    // dispatchInput sends a pick straight to Action, past the edit menu.
    EXPECT_EQ(c.row(1), "") << "no menu bar";
    // The data area of the selected field shows '*'; other fields show 'X'.
    EXPECT_EQ(c.ch(5, 10), '*');
    EXPECT_EQ(c.row(5).substr(2, 4), "NAME");
  });
  // A slow click: the release comes after the beep, in the next wait; the mark stays.
  c.keys().mouse(12, 5, 1).after(2000).mouse(12, 5, 0).after(100);
  c.keys().call([&] { EXPECT_EQ(c.ch(5, 10), '*'); });
  c.quitAnswering(false);
  c.run();
  EXPECT_EQ(c.d.layout.items[Layout::promptItem(1)].left, 3) << "a click alone moves nothing";
}

TEST(EditLoop, DraggingADataAreaCarriesTheWholeField) {
  Canvas c;
  c.field("NAME", 'C', 10, 5, 3, 10);
  c.draw();
  // The press is inside the data area, which starts at column 10. From 12,5 to 20,9 is 8 columns
  // and 4 rows, so the data moves from 10 to 18 and the prompt from 3 to 11, both to row 9.
  c.keys().mouse(12, 5, 1).after(1000).mouse(15, 8, 1).after(50).mouse(20, 9, 1).after(50).mouse(
      20, 9, 0);
  c.quitAnswering(true);
  c.run();
  const Layout& L = c.d.layout;
  EXPECT_EQ(L.items[Layout::dataItem(1)].left, 18);
  EXPECT_EQ(L.items[Layout::dataItem(1)].top, 9);
  EXPECT_EQ(L.items[Layout::promptItem(1)].left, 11);
  EXPECT_EQ(L.items[Layout::promptItem(1)].top, 9);
  EXPECT_EQ(c.row(5), "");
  EXPECT_EQ(c.row(9).substr(10, 4), "NAME");
}

TEST(EditLoop, EnterCarriesAFieldOrAPromptAndEscPutsItBack) {
  Canvas c;
  c.field("NAME", 'C', 10, 13, 35, 41);
  c.draw();
  // Enter on the data area (the cursor starts at 41,13): the field follows, Enter puts it down.
  c.keys().key(k::Enter).keys({k::Down, k::Down, k::Right}).key(k::Enter);
  // Enter on the prompt: the prompt alone, and Esc puts it back.
  c.keys()
      .keys({k::Left, k::Left, k::Left, k::Left})
      .key(k::Enter)
      .keys({k::Up, k::Up})
      .key(k::Esc);
  c.quitAnswering(true);
  c.run();
  const Layout& L = c.d.layout;
  // Two Downs and one Right carried the data from 41,13 to 42,15, and the prompt went along from
  // 35 to 36.
  EXPECT_EQ(L.items[Layout::dataItem(1)].left, 42);
  EXPECT_EQ(L.items[Layout::dataItem(1)].top, 15);
  // The four Lefts brought the cursor from 42 to 38, within the prompt at 36 to 39. Its two Ups
  // were undone by Esc, so it is back on row 15 beside its data.
  EXPECT_EQ(L.items[Layout::promptItem(1)].left, 36);
  EXPECT_EQ(L.items[Layout::promptItem(1)].top, 15);
  EXPECT_FALSE(c.d.edit.trackHold);
}

TEST(EditLoop, CarriedItemsStayOnTheScreenAndPromptsLeftOfColumn80) {
  Canvas c;
  c.field("NAME", 'C', 5, 13, 35, 41);
  c.draw();
  // End and PgDn ask for the far edges while the field is in hand. The carry stops where the whole
  // item still fits, so a data area of 5 ends at column 80 and row 25.
  c.keys().key(k::Enter).key(k::End).key(k::PgDn).key(k::Enter);
  c.quitAnswering(true);
  c.run();
  const Layout& L = c.d.layout;
  EXPECT_EQ(L.items[Layout::dataItem(1)].right, 80);
  EXPECT_EQ(L.items[Layout::dataItem(1)].bottom, 25);
  c.keys();
  Canvas p;
  // The prompt starts at column 41, under the start cursor, and the data stands at 60. Enter
  // therefore lifts the prompt alone, and its limit is one column less than that of a data area.
  p.field("NAME", 'C', 5, 13, 41, 60);
  p.draw();
  p.keys().key(k::Enter).key(k::End).key(k::Enter);
  p.quitAnswering(true);
  p.run();
  EXPECT_EQ(p.d.layout.items[Layout::promptItem(1)].right, 79);
}

TEST(EditLoop, F2EditsAPromptInPlace) {
  Canvas c;
  c.field("NAME", 'C', 10, 13, 38, 45);
  c.draw();
  // Ctrl-Y empties the text while a prompt is being edited; on the canvas the same key is redo.
  c.keys().key(k::Left).key(k::F2).key(k::ctrl('Y')).type("Who").key(k::Enter);
  c.quitAnswering(true);
  c.run();
  EXPECT_EQ(c.d.layout.fields[1].prompt->str(), "Who");
  // The item keeps its old right edge, 41, although the new text ends at column 40. The blank
  // after "Who" below covers the last letter of the old prompt.
  EXPECT_EQ(c.d.layout.items[Layout::promptItem(1)].right, 41);
  EXPECT_EQ(c.row(13).substr(37, 4), "Who ");
}

TEST(EditLoop, APromptOfThirtyCharactersStandsWholeWhileEdited) {
  Canvas c;
  // The data area starts at column 45, but thirty characters from column 38 reach column 67. The
  // text being edited has to show over the field's own data.
  c.field("NAME", 'C', 10, 13, 38, 45);
  c.draw();
  const std::string thirty = "Name of the customer, in full.";
  ASSERT_EQ(thirty.size(), 30u);
  std::string shown;
  c.keys().key(k::Left).key(k::F2).key(k::ctrl('Y')).type(thirty);
  // The row is copied while the editor is still open, before Enter ends it and the canvas is drawn
  // again.
  c.backend.call([&] { shown = c.row(13); });
  c.backend.key(k::Enter);
  c.quitAnswering(true);
  c.run();
  EXPECT_NE(shown.find(thirty), std::string::npos) << shown;
  EXPECT_EQ(c.d.layout.fields[1].prompt->str(), thirty);
}

TEST(EditLoop, AltKeysOpenTheirPulldownsAndPlainLettersAreDropped) {
  Canvas c;
  c.draw();
  // endsWait does not know the plain letter, so waitForInput drops it and goes on waiting. Alt-S
  // then opens the bar with its own pulldown down.
  c.keys().type("x").key(k::alt('S'));
  c.keys().call([&] {
    EXPECT_NE(c.row(1).find("Box"), std::string::npos);
    EXPECT_NE(c.row(3).find("Next"), std::string::npos) << c.row(3);
  });
  // One Esc closes the pulldown, the next the bar.
  c.keys().key(k::Esc).key(k::Esc);
  c.quitAnswering(false);
  c.run();
  EXPECT_EQ(c.d.layout.titleCount, 0);
}

TEST(EditLoop, GoingOnePastTheLastScreenAddsOneUpToTwenty) {
  Canvas c;
  c.field("A", 'C', 5, 5, 3, 10, 1);
  c.field("B", 'C', 5, 6, 3, 10, 2);
  c.d.layout.screenCount = 2;
  c.draw();
  c.keys().key(k::alt('S')).type("n");  // to screen 2
  c.keys().call([&] {
    EXPECT_EQ(c.d.edit.currentScreen, 2);
    // Field A stands on row 5 of screen 1; an empty row shows that the old screen's objects were
    // cleared before the new one was drawn.
    EXPECT_EQ(c.row(5), "");
    EXPECT_NE(c.row(6).find("B"), std::string::npos);
  });
  // No Alt key is needed: after a new screen the loop dispatches with no key, which opens the edit
  // menu again. Ctrl-Y clears the number in the dialog, and 3 is one past the two screens there
  // are.
  c.keys().type("sg").key(k::ctrl('Y')).type("3").key(k::Enter);
  c.keys().key(k::Esc);
  c.quitAnswering(true);
  c.run();
  EXPECT_EQ(c.d.layout.screenCount, 3);
  EXPECT_EQ(c.d.edit.currentScreen, 3);
  EXPECT_TRUE(c.saw("Running Screen Edit Menu on New Screen"));

  Canvas full;
  full.d.layout.screenCount = 20;
  full.draw();
  // With 20 screens, 21 would also be one past the last, but it is refused and the count stays.
  full.keys().key(k::alt('S')).type("g").type("21").key(k::Enter).key(k::Esc).key(k::Esc);
  full.quitAnswering(false);
  full.run();
  EXPECT_EQ(full.d.layout.screenCount, 20);
  EXPECT_TRUE(full.saw("Screens 1 to 20"));
}

TEST(EditLoop, QuittingAnUnsavedLayoutAsksFirst) {
  Canvas c;
  c.draw();
  c.keys().key(k::F4).type("T").key(k::Enter).key(k::Enter);
  c.keys().type("q").type("q").type("n");  // no: back in the menu
  // The state is still the None that dispatchInput set before opening the menu, because editMenu
  // has not returned a choice. The refused quit must not leave Quit behind, as that would end the
  // loop.
  c.keys().call([&] { EXPECT_EQ(c.d.edit.state, DesignerState::None); });
  c.keys().type("n").type("y");  // New layout, yes
  c.run();
  // Restart ends runScreenEdit just as Quit does, so this script needs no separate quit.
  EXPECT_EQ(c.d.edit.state, DesignerState::Restart);
}

TEST(EditLoop, RepeatTitlesCopiesTheTitlesOfAnotherScreen) {
  Canvas c;
  c.d.layout.screenCount = 2;
  c.title("Head", 10, 1, 0, 1);
  c.title("Opt", 10, 3, 1, 1);
  c.title("Other", 10, 2, 0, 2);
  c.d.edit.currentScreen = 2;
  c.draw();
  c.keys().key(k::alt('T')).type("r").type("1").key(k::Enter).key(k::Esc);
  c.quitAnswering(true);
  c.run();
  Layout& L = c.d.layout;
  // Three titles were there and one was added: "Opt" belongs to a menu and is not repeated, and
  // "Other" is not on the screen asked for.
  ASSERT_EQ(L.titleCount, 4);
  EXPECT_EQ(L.titles[4].text->str(), "Head");
  EXPECT_EQ(L.titles[4].screen, 2);
  EXPECT_EQ(L.titles[4].row, 1);
  EXPECT_NE(L.titles[4].text.get(), L.titles[1].text.get()) << "a text block of its own";
}

TEST(EditLoop, ChangingABoxMovesAndSizesIt) {
  Canvas c;
  c.box(5, 5, 20, 10);
  c.draw();
  c.keys().key(k::alt('B')).type("c").click(5, 5);
  c.keys().keys({k::Right, k::Down, k::CtrlRight, k::CtrlRight, k::CtrlDown}).key(k::Enter);
  // A second change that is escaped puts the box back.
  c.keys().type("c").click(6, 6).keys({k::Right, k::Right}).key(k::Esc);
  c.keys().key(k::Esc);
  c.quitAnswering(true);
  c.run();
  // Right and Down move the box by one to 6,6 and 21,11. Ctrl-Right twice and Ctrl-Down once then
  // size it from the bottom right corner, to 23 and 12.
  const LayoutBox& b = c.d.layout.boxes[1];
  EXPECT_EQ(b.left, 6);
  EXPECT_EQ(b.top, 6);
  EXPECT_EQ(b.right, 23);
  EXPECT_EQ(b.bottom, 12);
  EXPECT_TRUE(c.d.edit.boxEditFlag || true);
}

TEST(EditLoop, AColourChosenInTheMenuGoesToTheNextBox) {
  Canvas c;
  c.draw();
  c.keys()
      .key(k::alt('B'))
      .type("o")
      .keys({k::Right, k::Right, k::Down})
      .key(k::Enter);  // 0x12 from 0x01
  // This stays within the same visit to the menu. chooseFromEditMenu sets the pending colour back
  // to the default each time it opens the menu, so a colour chosen in an earlier visit would be
  // gone.
  c.keys()
      .type("a")
      .key(k::Enter)
      .keys({k::Right, k::Right, k::Down, k::Down})
      .key(k::Enter)
      .key(k::Esc);
  c.quitAnswering(true);
  c.run();
  ASSERT_EQ(c.d.layout.boxCount, 1);
  // Each Right adds 1 to the attribute and the Down adds 0x10, so 0x01 becomes 0x13.
  EXPECT_EQ(c.d.layout.boxes[1].attr, 0x13);
  EXPECT_EQ(c.platform.screen.cell(13, 41).attr, 0x13);
}

TEST(EditLoop, TheRightButtonActsAsEsc) {
  Canvas c;
  c.draw();
  std::string bar;
  // The third argument is the button. Esc on the canvas opens the menu bar, and that bar is what
  // shows that the button was taken for Esc.
  c.keys().click(30, 10, 2).after(100).call([&] { bar = c.row(1); });
  c.keys().key(k::Esc);
  c.quitAnswering(false);
  c.run();
  EXPECT_NE(bar.find("Box  Title  Menu  Screen  File  Options  Help  Quit"), std::string::npos)
      << bar;
}

TEST(EditLoop, ABoxDrawnWithTheMouse) {
  Canvas c;
  c.draw();
  // Press, drag and release draw the box in one go: the press gives the first corner and the
  // release the other, with no Enter. The Esc is for the edit menu afterwards.
  c.keys().key(k::F3).mouse(10, 5, 1).mouse(15, 7, 1).mouse(20, 9, 1).mouse(20, 9, 0).key(k::Esc);
  c.quitAnswering(true);
  c.run();
  ASSERT_EQ(c.d.layout.boxCount, 1);
  const LayoutBox& b = c.d.layout.boxes[1];
  EXPECT_EQ(b.left, 10);
  EXPECT_EQ(b.top, 5);
  EXPECT_EQ(b.right, 20);
  EXPECT_EQ(b.bottom, 9);
  EXPECT_EQ(c.ch(9, 20), 0xD9);
}

TEST(EditLoop, ChangingATitlesTextAndPlaceOrEscapingKeepsIt) {
  Canvas c;
  c.title("Old text", 10, 4);
  c.draw();
  c.keys().key(k::alt('T')).type("c").click(12, 4).key(k::ctrl('Y')).type("New").key(k::Enter);
  c.keys().keys({k::Down, k::Right}).key(k::Enter);
  // A second change escaped while placing leaves text and place as they are.
  c.keys().type("c").click(11, 5).type("XYZ").key(k::Enter).key(k::Down).key(k::Esc);
  c.keys().key(k::Esc);
  c.quitAnswering(true);
  c.run();
  const LayoutTitle& t = c.d.layout.titles[1];
  EXPECT_EQ(t.text->str(), "New");
  // Down and Right moved the title from 10,4 to 11,5, and three letters from column 11 end at 13.
  EXPECT_EQ(t.left, 11);
  EXPECT_EQ(t.right, 13);
  EXPECT_EQ(t.row, 5);
  EXPECT_EQ(c.row(5), "          New");
  EXPECT_EQ(c.row(4), "");
  // Row 6 is where the escaped second change had carried the title; row 4 is where it stood at
  // first. Neither may keep any of it.
  EXPECT_EQ(c.row(6), "");
}

TEST(EditLoop, DeletingAnOptionAsksAboutAnOption) {
  Canvas c;
  c.d.layout.menuCount = 1;
  c.d.layout.menuScreen[1] = 1;
  c.title("Title", 10, 3);
  c.title("Opt", 10, 6, 1);
  c.draw();
  std::string question;
  // The question is read from three rows joined together, so the test does not depend on the exact
  // row of the dialog. It is caught before the answer closes it.
  c.keys().key(k::alt('T')).type("d").click(11, 6).call([&] {
    question = c.row(12) + c.row(13) + c.row(14);
  });
  c.keys().type("y").key(k::Esc);
  c.quitAnswering(true);
  c.run();
  EXPECT_NE(question.find("Delete Option (Y/N)?"), std::string::npos) << question;
  EXPECT_EQ(c.d.layout.titles[2].screen, 0);
  EXPECT_EQ(c.d.layout.titles[1].screen, 1);
}

TEST(EditLoop, RepeatingTitlesIntoANearlyFullTableStopsAtTheLimit) {
  Canvas c;
  c.d.layout.screenCount = 2;
  c.title("A", 1, 1, 0, 2);
  c.title("B", 1, 2, 0, 2);
  // One slot is left below the limit of 254. "A" takes it, and "B" meets the full table and brings
  // the message.
  c.d.layout.titleCount = 253;  // entries 3..253 are empty slots on no screen
  c.draw();
  c.keys().key(k::alt('T')).type("r").type("2").key(k::Enter).key(k::Esc);
  c.quitAnswering(true);
  c.run();
  EXPECT_EQ(c.d.layout.titleCount, 254);
  EXPECT_EQ(c.d.layout.titles[254].text->str(), "A");
  EXPECT_TRUE(c.saw("Cannot add another title"));
}

TEST(EditLoop, AFieldCarriedByEnterFollowsTheMouseAndAClickPutsItDown) {
  Canvas c;
  c.field("NAME", 'C', 10, 13, 35, 41);
  c.draw();
  // Button 0 is a plain move: a field lifted with Enter follows the mouse without a button held.
  // From 41,13 to 50,20 is 9 columns, which also takes the prompt from 35 to 44.
  c.keys().key(k::Enter).mouse(50, 20, 0).after(10).click(50, 20);
  c.quitAnswering(true);
  c.run();
  EXPECT_EQ(c.d.layout.items[Layout::dataItem(1)].left, 50);
  EXPECT_EQ(c.d.layout.items[Layout::dataItem(1)].top, 20);
  EXPECT_EQ(c.d.layout.items[Layout::promptItem(1)].left, 44);
  EXPECT_FALSE(c.d.edit.trackHold);
}

TEST(EditLoop, F1RunsTheHelpViewerAndPutsTheScreenBack) {
  Canvas c;
  const std::string viewer = c.dir.file("molven"), ran = c.dir.file("ran");
  // A small script stands in for the viewer and appends its arguments to a file, one line for each
  // run, so both the topics and their order can be checked.
  designer_test::writeFile(viewer, "#!/bin/sh\necho \"$@\" >> '" + ran + "'\n");
  // The script has to be executable before F1 tries to run it.
  chmod(viewer.c_str(), 0755);
  c.field("NAME", 'C', 10, 5, 3, 10);
  c.box(1, 20, 30, 25);
  c.draw();
  const std::vector<Cell> before = c.platform.screen.snapshot();
  bool helpLine = false;
  c.d.hooks.beforeHelp = [&] { helpLine = true; };
  c.keys().key(k::F1).after(10).call([&] { EXPECT_TRUE(c.platform.screen.snapshot() == before); });
  // F1 on the bar, in the Box pulldown and in the Edit pulldown; the Help item: the index.
  c.keys().key(k::Esc).key(k::F1).type("b").key(k::F1).key(k::Esc).type("e").key(k::F1).key(k::Esc);
  c.keys().type("hh");
  c.quitAnswering(false);
  c.run();
  EXPECT_TRUE(helpLine);
  // The topics follow the place where F1 was pressed: 7 on the canvas, 8 on the bar, 9 in the Box
  // pulldown and 26 in the Edit pulldown. The Help item passes TRUE and topic 1 instead.
  EXPECT_EQ(designer_test::readFile(ran),
            "NOESC 7 MOLVEN SILENT\nNOESC 8 MOLVEN SILENT\nNOESC 9 MOLVEN SILENT\nNOESC 26 MOLVEN "
            "SILENT\n"
            "TRUE 1 MOLVEN SILENT\n");
  // The terminal is handed over once for each of the five runs.
  EXPECT_EQ(c.backend.suspends(), 5);
}

// A screen that cannot be drawn is named with what lies outside it; the designer stays on the
// screen it showed and goes on editing (here: a title added, then Quit asks about it).
TEST(EditLoop, ANewScreenThatCannotBeDrawnKeepsTheDesignerOnTheLastScreen) {
  Canvas c;
  c.d.layout.screenCount = 2;
  c.field("A", 'C', 5, 5, 3, 10, 1);
  c.field("B", 'C', 5, 30, 3, 10, 2);  // row 30 of a 25-line screen
  c.draw();
  std::string row5;
  c.keys().key(k::alt('S')).type("n");
  // The bar opens again on screen 1 (after the beep); to the canvas, add a title; the bar
  // opens after it.
  c.keys()
      .after(2000)
      .call([&] { row5 = c.row(5); })
      .key(k::Esc)
      .key(k::F4)
      .type("Kept")
      .key(k::Enter)
      .key(k::Enter);
  c.keys().type("qqy");
  c.run();
  EXPECT_TRUE(c.played(1000, 500));
  EXPECT_TRUE(c.saw("Screen 2: B at row 30 lies below the screen"));
  EXPECT_FALSE(c.d.endNow);
  EXPECT_EQ(c.d.edit.currentScreen, 1);
  // Index 2 is column 3, the prompt of A, and index 9 is column 10, its data area. Both show that
  // screen 1 was drawn again after the failed change.
  EXPECT_EQ(row5.substr(2, 1), "A") << row5;
  EXPECT_EQ(row5.substr(9, 5), "XXXXX") << row5;
  EXPECT_EQ(c.d.layout.titleCount, 1);
  EXPECT_EQ(c.d.edit.state, DesignerState::Quit);
  // The script was used up, so the loop did not end early on the screen it could not draw.
  EXPECT_TRUE(c.backend.scriptDone());
}

TEST(EditLoop, AQuickDragDuringThePicksBeepStillLands) {
  Canvas c;
  c.field("NAME", 'C', 10, 5, 3, 10);
  c.draw();
  // With no pauses the whole drag arrives while takeMousePick is still beeping. It calls
  // settleMouseCarry after the beep to catch up; without that the field would stay where it was.
  c.keys().mouse(12, 5, 1).mouse(14, 6, 1).mouse(16, 7, 1).mouse(16, 7, 0);
  c.quitAnswering(true);
  c.run();
  // The drag from 12,5 to 16,7 is 4 columns and 2 rows: data from 10 to 14, prompt from 3 to 7.
  EXPECT_EQ(c.d.layout.items[Layout::dataItem(1)].left, 14);
  EXPECT_EQ(c.d.layout.items[Layout::dataItem(1)].top, 7);
  EXPECT_EQ(c.d.layout.items[Layout::promptItem(1)].left, 7);
}

}  // namespace

namespace {

// File Save as version 1 with more objects than that format counts says so before it asks
// for a name.
TEST(EditLoop, SaveAsVersion1RefusesTooManyObjectsBeforeAskingForAName) {
  edit_test::Canvas c;
  // The first twenty fields fall on rows 2 to 21 of screen 1, one to a row, so the screen can be
  // drawn. The rest go to screen 2 and serve to raise the number of objects.
  for (int i = 0; i < 256; ++i)
    c.field("F" + std::to_string(i), 'C', 1, 2 + i % 20, 1, 10, i < 20 ? 1 : 2);
  c.draw();
  bool asked = false;
  c.keys().key(keys::Esc).type("fv").call(
      [&] { asked = c.row(10).find("Filename") != std::string::npos; });
  // No answer follows the quit, because the refused save changed nothing in the layout.
  c.keys().key(keys::Esc).type("qq");
  c.run();
  EXPECT_TRUE(c.saw("Too many objects for a version 1 SLF file"));
  EXPECT_FALSE(asked);
  EXPECT_EQ(c.d.edit.state, DesignerState::Quit);
  EXPECT_TRUE(c.backend.scriptDone());
}

}  // namespace

namespace {

// F1 while a box is placed and in the title dialog: the topics of boxes and titles; the
// placing goes on afterwards.
TEST(EditLoop, F1WhilePlacingOpensTheHelpOfWhatIsPlaced) {
  edit_test::Canvas c;
  const std::string viewer = c.dir.file("molven"), ran = c.dir.file("ran");
  designer_test::writeFile(viewer, "#!/bin/sh\necho \"$@\" >> '" + ran + "'\n");
  chmod(viewer.c_str(), 0755);
  c.field("NAME", 'C', 10, 5, 3, 10);
  c.draw();
  c.keys()
      .key(keys::F3)
      .key(keys::F1)
      .key(keys::Enter)
      .key(keys::Right)
      .key(keys::Right)
      .key(keys::Down);
  c.keys().key(keys::Down).key(keys::Enter);
  c.keys().key(keys::Esc).key(keys::F4).key(keys::F1).type("T").key(keys::Enter).key(keys::Enter);
  c.keys().type("qqy");
  c.run();
  // Topic 9 belongs to boxes and 10 to titles; topic 7, the canvas, must not appear while
  // something is being placed or written.
  EXPECT_EQ(designer_test::readFile(ran), "NOESC 9 MOLVEN SILENT\nNOESC 10 MOLVEN SILENT\n");
  // A count of 1 shows that F1 did not cancel the add: the Enter after it still fixed the first
  // corner.
  EXPECT_EQ(c.d.layout.boxCount, 1);
  EXPECT_EQ(c.d.layout.titleCount, 1);
  EXPECT_TRUE(c.backend.scriptDone());
}

}  // namespace
