// Undo and redo: the history engine on its own, and random sessions of canvas actions on the
// headless designer, undone and redone whole and compared by the layout file's bytes.
#include "designer/undo_history.h"

#include <gtest/gtest.h>

#include <random>

#include "designer/edit_test_support.h"
#include "designer/file_menu.h"

namespace {

namespace k = keys;

TEST(UndoHistory, StepsGoBackAndForthAndANewStepDropsTheRedoSteps) {
  edit_test::Canvas c;
  Layout& L = c.d.layout;
  int f = c.field("CUSTNO", 'N', 6, 3, 2, 10);
  undo::History h;
  h.reset(L, 1);
  EXPECT_FALSE(h.commit(L, 1));
  EXPECT_FALSE(h.canUndo());

  L.items[Layout::dataItem(f)].left = 20;
  L.items[Layout::promptItem(f)].left = 12;
  ASSERT_TRUE(h.commit(L, 1));
  EXPECT_EQ(h.undoName(), "move CUSTNO");
  c.box(5, 5, 20, 9, 2);
  ASSERT_TRUE(h.commit(L, 2));
  EXPECT_EQ(h.undoName(), "add box");

  const undo::Step* s = h.undo(L);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(L.boxCount, 0);
  EXPECT_EQ(undo::screenToShow(*s, true, L.screenCount), 1);  // screen 2 was never added
  EXPECT_EQ(h.redoName(), "add box");
  s = h.undo(L);
  EXPECT_EQ(L.items[Layout::dataItem(f)].left, 10);
  EXPECT_EQ(h.undo(L), nullptr);

  h.redo(L);
  EXPECT_EQ(L.items[Layout::dataItem(f)].left, 20);
  // A new change after undo: the box add can no longer be redone.
  *L.fields[f].prompt = "Customer";
  ASSERT_TRUE(h.commit(L, 1));
  EXPECT_EQ(h.undoName(), "edit prompt CUSTNO");
  EXPECT_FALSE(h.canRedo());
  EXPECT_EQ(h.size(), 2u);
}

TEST(UndoHistory, NamesTheKindOfChange) {
  edit_test::Canvas c;
  Layout& L = c.d.layout;
  c.d.layout.screenCount = 3;
  c.box(5, 5, 20, 9);
  int t = c.title("Welcome", 30, 2);
  c.d.layout.menuCount = 1;
  c.d.layout.menuScreen[1] = 1;
  int o = c.title("Save", 30, 20, 1);
  undo::History h;
  h.reset(L, 1);
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { L.boxes[1].attr = 0x4E; }, "box colour"},
      {[&] { L.boxes[1].right = 30; }, "change box"},
      {[&] {
         L.boxes[1].screen = 0;
         L.boxes[1].left = L.boxes[1].right = 0;
       },
       "delete box"},
      {[&] { L.titles[t].row = 3; }, "move title"},
      {[&] { *L.titles[t].text = "Hello"; }, "change title"},
      {[&] { *L.titles[o].text = "Keep"; }, "change option"},
      {[&] {
         c.title("A", 1, 1, 0, 2);
         c.title("B", 1, 2, 0, 2);
       },
       "repeat titles"},
      {[&] {
         L.menuCount = 2;
         L.menuScreen[2] = 3;
         c.title("First", 2, 2, 2, 3);
       },
       "new menu"},
      {[&] { L.screenCount = 4; }, "add screen"},
  };
  for (const auto& [change, name] : cases) {
    change();
    ASSERT_TRUE(h.commit(L, 1)) << name;
    EXPECT_EQ(h.undoName(), name);
  }
}

// Undoing a change made on screen 2 while screen 1 is shown shows screen 2, with the note
// naming the step on row 1 until the next key.
TEST(UndoSession, TheScreenShownFollowsTheUndoneChange) {
  edit_test::Canvas c;
  c.d.layout.screenCount = 2;
  c.field("A", 'C', 5, 5, 3, 10, 1);
  int b = c.field("B", 'C', 5, 8, 3, 10, 2);
  c.draw();
  int screenAfterUndo = 0;
  std::string note, rowAfterKey;
  c.keys().key(k::Esc).type("sn").key(k::Esc);  // to screen 2, the canvas
  // B's data area is at column 10, row 8; the cursor starts at 41, 13.
  for (int i = 0; i < 31; ++i) c.keys().key(k::Left);
  for (int i = 0; i < 5; ++i) c.keys().key(k::Up);
  c.keys().key(k::Enter).key(k::Down).key(k::Down).key(k::Enter);
  c.keys().key(k::Esc).type("sp").key(k::Esc);  // back to screen 1
  c.keys().key(k::ctrl('Z')).call([&] {
    screenAfterUndo = c.d.edit.currentScreen;
    note = c.row(1);
  });
  c.keys().key(k::Right).call([&] { rowAfterKey = c.row(1); });
  c.keys().key(k::Esc).type("qq");
  c.run();
  EXPECT_EQ(screenAfterUndo, 2);
  EXPECT_NE(note.find("Undo: move B"), std::string::npos) << note;
  EXPECT_EQ(rowAfterKey, "") << "the note closed on the next key";
  EXPECT_EQ(c.d.edit.cursorX, 11) << "and the key moved the cursor";
  EXPECT_EQ(c.d.layout.items[Layout::dataItem(b)].top, 8);
  EXPECT_TRUE(c.backend.scriptDone());
}

// Undone back to the layout as read (or last saved), the layout is unchanged again: Quit asks
// nothing. Undone one step short, it asks.
TEST(UndoSession, UndoingBackToTheSavedLayoutMakesItUnchanged) {
  for (bool allTheWay : {true, false}) {
    edit_test::Canvas c;
    c.field("A", 'C', 5, 5, 3, 10);
    c.draw();
    c.keys().key(k::F3).key(k::Enter).key(k::Right).key(k::Right).key(k::Down).key(k::Down).key(
        k::Enter);
    c.keys().key(k::Esc).key(k::F4).type("T").key(k::Enter).key(k::Enter).key(k::Esc);
    c.keys().key(k::ctrl('Z'));
    if (allTheWay) c.keys().key(k::ctrl('Z'));
    bool asked = false;
    c.keys().key(k::Esc).type("qq");
    // Unchanged, the designer quits at once (a question would find the script at its end).
    if (!allTheWay) {
      c.keys().call([&] {
        for (int r = 1; r <= 25; ++r)
          asked |= c.platform.screen.rowText(r).find("Quit anyway") != std::string::npos;
      });
      c.keys().type("y");
    }
    c.run();
    EXPECT_EQ(asked, !allTheWay);
    EXPECT_EQ(c.d.edit.state, DesignerState::Quit);
    EXPECT_TRUE(c.backend.scriptDone()) << allTheWay;
  }
}

// A session of random canvas actions through the real edit loop: the driver looks at the
// layout before each action to aim at its objects, types the keys, and comes back when the
// loop waits again.
struct Session {
  edit_test::Canvas& c;
  std::mt19937 rng;
  int remaining;
  std::vector<uint8_t> asRead, afterActions, afterUndo, afterRedo;
  int names = 0;

  Session(edit_test::Canvas& canvas, unsigned seed, int actions)
      : c(canvas), rng(seed), remaining(actions) {}

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  HeadlessBackend& keys() { return c.keys(); }
  Layout& L() { return c.d.layout; }
  int screen() { return c.d.edit.currentScreen; }

  void go(int col, int row) {
    int x = c.d.edit.cursorX, y = c.d.edit.cursorY;
    for (; x < col; ++x) keys().key(k::Right);
    for (; x > col; --x) keys().key(k::Left);
    for (; y < row; ++y) keys().key(k::Down);
    for (; y > row; --y) keys().key(k::Up);
  }
  void wander(int most) {
    static const uint16_t moves[] = {k::Left, k::Right, k::Up, k::Down};
    for (int i = pick(most + 1); i > 0; --i) keys().key(moves[pick(4)]);
  }
  // The cursor to a free spot in the middle of the screen.
  void goSomewhere() { go(5 + pick(60), 3 + pick(18)); }
  std::string name(char letter) { return std::string(1, letter) + std::to_string(++names); }

  std::vector<int> onScreen(bool (Session::*test)(int), int count) {
    std::vector<int> out;
    for (int i = 1; i <= count; ++i)
      if ((this->*test)(i)) out.push_back(i);
    return out;
  }
  bool fieldHere(int f) { return L().fields[f].screen == screen(); }
  bool boxHere(int i) { return L().boxes[i].screen == screen(); }
  bool titleHere(int i) { return L().titles[i].screen == screen() && L().titles[i].menu == 0; }
  int menuHere() {
    int found = 0, count = 0;
    for (int m = 1; m <= L().menuCount; ++m)
      if (L().menuScreen[m] == screen()) {
        found = m;
        ++count;
      }
    return count == 1 ? found : 0;
  }

  void action() {
    switch (pick(13)) {
      case 0:
      case 1: {  // carry a field, or its prompt alone
        auto fs = onScreen(&Session::fieldHere, L().fieldCount);
        if (fs.empty()) break;
        int f = fs[static_cast<size_t>(pick(static_cast<int>(fs.size())))];
        const LayoutItem& it = L().items[pick(2) ? Layout::dataItem(f) : Layout::promptItem(f)];
        go(it.left, it.top);
        keys().key(k::Enter);
        wander(4);
        keys().key(k::Enter);
        break;
      }
      case 2: {  // F2: the prompt edited in place
        auto fs = onScreen(&Session::fieldHere, L().fieldCount);
        if (fs.empty()) break;
        const LayoutItem& it = L().items[Layout::promptItem(
            fs[static_cast<size_t>(pick(static_cast<int>(fs.size())))])];
        go(it.left, it.top);
        keys().key(k::F2).key(k::End).type("x").key(k::Enter);
        break;
      }
      case 3:
      case 4:  // F3: a box
        if (L().boxCount >= kMaxBoxes) break;
        goSomewhere();
        keys().key(k::F3).key(k::Enter);
        for (int i = 1 + pick(6); i > 0; --i) keys().key(k::Right);
        for (int i = 1 + pick(3); i > 0; --i) keys().key(k::Down);
        keys().key(k::Enter).key(k::Esc);
        break;
      case 5:
      case 6:  // F4: a title; F5: an option of the screen's one menu
        if (L().titleCount >= kMaxTitles) break;
        if (pick(2) && menuHere()) {
          goSomewhere();
          keys().key(k::F5).type(name('O')).key(k::Enter);
        } else {
          goSomewhere();
          keys().key(k::F4).type(name('T')).key(k::Enter);
        }
        wander(3);
        keys().key(k::Enter).key(k::Esc);
        break;
      case 7: {  // Box Delete or Change
        auto bs = onScreen(&Session::boxHere, L().boxCount);
        if (bs.empty()) break;
        const LayoutBox& b = L().boxes[bs[static_cast<size_t>(pick(static_cast<int>(bs.size())))]];
        bool del = pick(2);
        keys().key(k::Esc).type(del ? "bd" : "bc");
        go(b.left, b.top);
        keys().key(k::Enter);
        if (del) keys().type("y");
        else keys().key(k::Right).key(k::Down).key(k::Enter);
        keys().key(k::Esc);
        break;
      }
      case 8: {  // Title Delete or Change
        auto ts = onScreen(&Session::titleHere, L().titleCount);
        if (ts.empty()) break;
        const LayoutTitle& t =
            L().titles[ts[static_cast<size_t>(pick(static_cast<int>(ts.size())))]];
        bool del = pick(2);
        keys().key(k::Esc).type(del ? "td" : "tc");
        go(t.left, t.row);
        keys().key(k::Enter);
        if (del) keys().type("y");
        else keys().key(k::End).type("c").key(k::Enter).key(k::Enter);
        keys().key(k::Esc);
        break;
      }
      case 9:  // Screen Go to one past the last, or the neighbours
        if (pick(8) == 0 && L().screenCount < kMaxScreens) {
          keys()
              .key(k::Esc)
              .type("sg")
              .type(std::to_string(L().screenCount + 1))
              .key(k::Enter)
              .key(k::Esc);
        } else if (screen() > 2) {
          keys().key(k::Esc).type("sg1").key(k::Enter).key(k::Esc);
        } else if (screen() < L().screenCount) {
          keys().key(k::Esc).type("sn").key(k::Esc);
        } else if (screen() > 1) {
          keys().key(k::Esc).type("sp").key(k::Esc);
        }
        break;
      case 10:  // Menu New, with its first option
        if (L().menuCount >= kMaxMenus || L().titleCount >= kMaxTitles || menuHere() || pick(3))
          break;
        goSomewhere();
        keys().key(k::Esc).type("mn").type(name('M')).key(k::Enter).key(k::Enter).key(k::Esc);
        break;
      case 11: {  // a few steps undone and done again
        int n = 1 + pick(3);
        for (int i = 0; i < n; ++i) keys().key(pick(2) ? k::ctrl('Z') : k::AltBackspace);
        for (int i = 0; i < n; ++i) keys().key(k::ctrl('Y'));
        break;
      }
      default: wander(6); break;
    }
  }

  void step() {
    if (remaining-- > 0) {
      action();
      keys().call([this] { step(); });
      return;
    }
    afterActions = layoutImage(c.d);
    const int presses = 2 * 400;
    for (int i = 0; i < presses; ++i) keys().key(k::ctrl('Z'));
    keys().call([this] {
      afterUndo = layoutImage(c.d);
      for (int i = 0; i < presses; ++i) keys().key(k::ctrl('Y'));
      keys().call([this] {
        afterRedo = layoutImage(c.d);
        keys().key(k::Esc).type("qq");
        if (afterRedo != asRead) keys().type("y");
      });
    });
  }
};

TEST(UndoSession, RandomActionsUndoneGiveTheLayoutAsReadAndRedoneTheLayoutAfterThem) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    edit_test::Canvas c;
    c.d.layout.screenCount = 2;
    c.field("CUSTNO", 'N', 6, 3, 2, 12);
    c.field("NAME", 'C', 30, 4, 2, 12);
    c.field("CITY", 'C', 20, 5, 2, 12);
    c.field("BALANCE", 'N', 10, 6, 2, 12);
    c.field("SINCE", 'D', 8, 7, 2, 12);
    c.field("NOTES", 'C', 40, 3, 2, 12, 2);
    c.field("PHONE", 'C', 14, 4, 2, 12, 2);
    c.box(40, 10, 70, 16);
    c.box(2, 18, 30, 22, 2);
    c.title("Customers", 30, 1);
    c.title("Contact", 30, 1, 0, 2);
    c.d.layout.menuCount = 1;
    c.d.layout.menuScreen[1] = 1;
    c.title("Save", 45, 12, 1);
    c.title("Quit", 55, 12, 1);
    c.draw();
    Session s(c, seed, 300);
    s.asRead = layoutImage(c.d);
    c.keys().call([&s] { s.step(); });
    c.run();
    ASSERT_FALSE(s.afterRedo.empty()) << "seed " << seed;
    EXPECT_NE(s.afterActions, s.asRead) << "seed " << seed << ": the actions changed nothing";
    EXPECT_TRUE(s.afterUndo == s.asRead) << "seed " << seed;
    EXPECT_TRUE(s.afterRedo == s.afterActions) << "seed " << seed;
    EXPECT_EQ(c.d.edit.state, DesignerState::Quit) << "seed " << seed;
  }
}

}  // namespace
