/*
 * Opens, writes to, raises, hides and disposes of overlapping windows, then compares screen cells
 * with what they should hold. Several cases take a snapshot of a filled screen first and demand
 * the same snapshot once the windows are gone, so a wrongly saved or restored cell shows up. The
 * kit's openWindow shows a window at once, makeWindow leaves that to show(), and resetting the
 * handle takes it off. Expected positions are 1-based screen cells, while writeText counts from
 * the window's interior.
 */
#include <gtest/gtest.h>

#include "platform/kit/kit_test_support.h"

namespace kit {
namespace {

using WindowTest = KitFixture;

// The rectangle spans columns 10 to 29 and rows 5 to 9, so the frame leaves 18 by 3 cells inside.
// Three attributes tell the parts apart: 0x1E for the frame, 0x4F for the header, 0x1F for the
// interior.
TEST_F(WindowTest, FrameHeaderAndClearedInterior) {
  fillPattern();
  WindowHandle w = kit.openWindow(shape(10, 5, 29, 9, " Title "));
  ASSERT_TRUE(w->shown());
  EXPECT_EQ(screen().cell(5, 10), (Cell{0xDA, 0x1E}));
  EXPECT_EQ(screen().cell(5, 29), (Cell{0xBF, 0x1E}));
  EXPECT_EQ(screen().cell(9, 10), (Cell{0xC0, 0x1E}));
  EXPECT_EQ(screen().cell(9, 29), (Cell{0xD9, 0x1E}));
  EXPECT_EQ(screen().cell(7, 10), (Cell{0xB3, 0x1E}));
  EXPECT_EQ(screen().cell(9, 15), (Cell{0xC4, 0x1E}));
  // 20 wide, a header of 7: centred from column 10 + (20 - 7) / 2.
  EXPECT_EQ(screen().read(5, 16, 7), " Title ");
  EXPECT_EQ(screen().cell(5, 16).attr, 0x4F);
  EXPECT_EQ(screen().read(6, 11, 18), std::string(18, ' '));
  EXPECT_EQ(screen().cell(6, 11).attr, 0x1F);
  EXPECT_EQ(w->interiorWidth(), 18);
  EXPECT_EQ(w->interiorHeight(), 3);
}

// A short terminal keeps the top window in view: the kit tells the screen its rows.
TEST_F(WindowTest, TheTopWindowsRowsAreTheScreensActiveRows) {
  // Zero means that no window is shown; it must come back once the last one is hidden.
  EXPECT_EQ(screen().activeTop(), 0);
  WindowHandle low = kit.openWindow(shape(10, 18, 40, 22, "", true));  // shadow: one row more
  EXPECT_EQ(screen().activeTop(), 18);
  EXPECT_EQ(screen().activeBottom(), 23);
  {
    WindowHandle high = kit.openWindow(shape(5, 2, 20, 4));
    EXPECT_EQ(screen().activeTop(), 2);
    EXPECT_EQ(screen().activeBottom(), 4);
    // Both windows stay open here, so the active rows must follow the stack order and not just
    // opening and closing.
    low->bringToTop();
    EXPECT_EQ(screen().activeTop(), 18);
    high->bringToTop();
    EXPECT_EQ(screen().activeTop(), 2);
  }
  EXPECT_EQ(screen().activeTop(), 18);  // the one below is the top again
  low->hide();
  EXPECT_EQ(screen().activeTop(), 0);
  EXPECT_EQ(screen().activeBottom(), 0);
}

TEST_F(WindowTest, SettableFrameCharacters) {
  // The arguments run top left, bottom left, top right, bottom right, horizontal, vertical, which
  // the checks below pin down cell by cell.
  kit.frameChars = FrameChars::fromSix(0xD5, 0xD4, 0xB8, 0xBE, 0xCD, 0xB3);
  WindowHandle w = kit.openWindow(shape(1, 1, 10, 4));
  EXPECT_EQ(screen().cell(1, 1).ch, 0xD5);
  EXPECT_EQ(screen().cell(4, 1).ch, 0xD4);
  EXPECT_EQ(screen().cell(1, 10).ch, 0xB8);
  EXPECT_EQ(screen().cell(4, 10).ch, 0xBE);
  EXPECT_EQ(screen().cell(1, 5).ch, 0xCD);
  EXPECT_EQ(screen().cell(2, 10).ch, 0xB3);
  // The window keeps the characters it was made with.
  kit.frameChars = FrameChars::doubleLine();
  w->drawFrame();
  EXPECT_EQ(screen().cell(1, 1).ch, 0xD5);
}

TEST_F(WindowTest, FramelessWindowWithoutClearKeepsWhatLiesUnder) {
  fillPattern();
  auto before = screen().snapshot();
  // One row of five columns: without a frame the interior is the rectangle itself, so the five
  // characters written below fill it exactly.
  WindowSpec s = shape(5, 5, 9, 5);
  s.framed = false;
  s.clear = false;
  WindowHandle w = kit.openWindow(s);
  EXPECT_EQ(screen().snapshot(), before);
  w->writeText(1, 1, "NAME ", 0x4E);
  EXPECT_EQ(screen().read(5, 5, 5), "NAME ");
  w.reset();
  EXPECT_EQ(screen().snapshot(), before);
}

TEST_F(WindowTest, ShadowDarkensCellsRightAndBelowAndGoesAway) {
  fillPattern();
  auto before = screen().snapshot();
  WindowHandle w = kit.openWindow(shape(10, 5, 20, 8, "", true));
  // Right of the window: two columns from the second row down to one below the bottom.
  for (int r = 6; r <= 9; ++r)
    for (int c = 21; c <= 22; ++c) {
      EXPECT_EQ(screen().cell(r, c).attr, 0x08) << r << "," << c;
      // Snapshots are row by row from index 0, so cell (6, 21) is at 5 * 80 + 20 = 420. The
      // character must survive because a shadow changes only the attribute.
      EXPECT_EQ(screen().cell(r, c).ch, before[static_cast<size_t>((r - 1) * 80 + c - 1)].ch);
    }
  // Below: from the third column on.
  EXPECT_EQ(screen().cell(9, 12).attr, 0x08);
  // The shadow is offset by two columns and one row: below the window it starts at column 12,
  // beside it at row 6, so these two corner cells stay unshaded.
  EXPECT_NE(screen().cell(9, 11).attr, 0x08);
  EXPECT_NE(screen().cell(5, 21).attr, 0x08);
  w.reset();
  EXPECT_EQ(screen().snapshot(), before);
}

// Overlapping windows must put back exactly what they covered, whatever the order they go in.
struct StackCase {
  const char* name;
  bool shadows;
  std::vector<int> order;  // 1 = A, 2 = B, 3 = C; hidden in this order (negative: bring to top)
};
// Test names in listings, instead of the raw bytes of the case.
void PrintTo(const StackCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowStackTest : public KitFixture, public ::testing::WithParamInterface<StackCase> {};

TEST_P(WindowStackTest, RestoresTheScreenExactly) {
  const StackCase& c = GetParam();
  fillPattern();
  auto before = screen().snapshot();
  // All three rectangles share columns 30 to 40 of rows 8 to 12, so a later window saves cells
  // that belong to the earlier ones.
  WindowHandle w[3] = {kit.openWindow(shape(5, 3, 40, 12, " A ", c.shadows)),
                       kit.openWindow(shape(20, 8, 60, 18, " B ", c.shadows)),
                       kit.openWindow(shape(30, 1, 50, 20, " C ", c.shadows))};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(w[i]->shown());
    // C is already open when B is written to: the last letter of B's text belongs at row 10,
    // column 30, under C's left frame line, so it must not reach the screen yet.
    w[i]->writeText(2, 2, std::string("text of ") + static_cast<char>('A' + i), 0x2A + i);
  }
  for (int step : c.order) {
    // Steps count from 1 so that the sign can carry the action: -2 raises w[1], 3 hides w[2].
    if (step < 0) ASSERT_TRUE(w[-step - 1]->bringToTop());
    else ASSERT_TRUE(w[step - 1]->hide());
  }
  // The handles still own their windows at this point, so hide() alone must have taken them out of
  // the stack.
  EXPECT_TRUE(kit.stack().empty());
  EXPECT_EQ(screen().snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Orders, WindowStackTest,
                         ::testing::Values(StackCase{"TopFirst", false, {3, 2, 1}},
                                           StackCase{"TopFirstShadows", true, {3, 2, 1}},
                                           StackCase{"BottomFirst", false, {1, 2, 3}},
                                           StackCase{"BottomFirstShadows", true, {1, 2, 3}},
                                           StackCase{"MiddleFirst", true, {2, 1, 3}},
                                           StackCase{"RaisedThenOff", true, {-1, 1, -2, 3, 2}},
                                           StackCase{"RaiseTwice", true, {-2, -1, -3, 2, 3, 1}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(WindowTest, RemovingALowerWindowLeavesTheScreenAsIfItHadNeverBeen) {
  fillPattern();
  auto background = screen().snapshot();
  // The screen with B alone ...
  WindowHandle b = kit.openWindow(shape(20, 8, 60, 18, " B ", true));
  b->writeText(1, 1, "B's text", 0x2F);
  // The reference must be taken with the same rectangle, shadow and text as the second B below, or
  // the final comparison would fail for the wrong reason.
  auto onlyB = screen().snapshot();
  b.reset();
  ASSERT_EQ(screen().snapshot(), background);
  // ... must be what remains after A (under B) goes.
  WindowHandle a = kit.openWindow(shape(5, 3, 40, 12, " A ", true));
  b = kit.openWindow(shape(20, 8, 60, 18, " B ", true));
  b->writeText(1, 1, "B's text", 0x2F);
  a.reset();  // the deleter takes it off although it is not on top
  EXPECT_EQ(screen().snapshot(), onlyB);
  EXPECT_EQ(kit.top(), b.get());
}

TEST_F(WindowTest, BringToTopKeepsContentsAndFailsWhenNotShown) {
  WindowHandle a = kit.openWindow(shape(5, 3, 40, 12));
  // The interior starts at row 4, column 6, so row 3, column 1 is screen cell (6, 6), which the
  // full-screen window then covers.
  a->writeText(3, 1, "under", 0x1F);
  WindowHandle b = kit.openWindow(shape(1, 1, 80, 25));
  EXPECT_NE(screen().read(6, 6, 5), "under");
  EXPECT_TRUE(a->bringToTop());
  EXPECT_TRUE(a->isTop());
  EXPECT_EQ(screen().read(6, 6, 5), "under");
  // A window that was made but not shown is not in the stack, which is why the size stays at 2.
  WindowHandle c = kit.makeWindow(shape(1, 1, 10, 3));
  EXPECT_FALSE(c->bringToTop());
  EXPECT_FALSE(c->hide());
  EXPECT_EQ(kit.stack().size(), 2u);
}

TEST_F(WindowTest, ShowFailsOffScreenAndForTinyFramedWindows) {
  // In turn: left of the screen, past column 80, past row 25, right edge before left, and a framed
  // window of a single cell.
  for (auto s : {shape(0, 1, 10, 5), shape(1, 1, 81, 5), shape(1, 20, 10, 26), shape(10, 1, 5, 5),
                 shape(5, 5, 5, 5)}) {
    WindowHandle w = kit.makeWindow(s);
    EXPECT_FALSE(w->show()) << s.left << "," << s.top << "," << s.right << "," << s.bottom;
  }
  WindowSpec one = shape(5, 5, 5, 5);
  one.framed = false;
  // A single cell is enough without a frame. The temporary handle takes the window off again at
  // the end of this statement.
  EXPECT_TRUE(kit.makeWindow(one)->show());
}

TEST_F(WindowTest, HiddenWindowComesBackWithItsContents) {
  fillPattern();
  auto before = screen().snapshot();
  WindowHandle w = kit.openWindow(shape(10, 10, 30, 14, " W ", true));
  w->writeText(1, 1, "kept", 0x1F);
  auto shownScreen = screen().snapshot();
  EXPECT_TRUE(w->hide());
  EXPECT_EQ(screen().snapshot(), before);
  // With the window off the screen, the text can only go into its kept contents; it must appear at
  // the next show().
  w->writeText(2, 1, "while hidden", 0x1F);
  EXPECT_EQ(screen().snapshot(), before);
  EXPECT_TRUE(w->show());
  EXPECT_EQ(screen().read(11, 11, 4), "kept");
  EXPECT_EQ(screen().read(12, 11, 12), "while hidden");
}

TEST_F(WindowTest, WriteTextIsClippedToTheInterior) {
  fillPattern();
  WindowHandle w = kit.openWindow(shape(10, 5, 15, 7));
  auto frame = screen().read(6, 15, 1);
  // The interior is columns 11 to 14 of row 6, so five of the nine characters are dropped and the
  // frame at column 15 stays.
  w->writeText(1, 1, "123456789", 0x1F);
  EXPECT_EQ(screen().read(6, 11, 4), "1234");
  EXPECT_EQ(screen().read(6, 15, 1), frame);
  // Interior rows 0 and 2 would fall on the frame lines, screen rows 5 and 7, so both writes must
  // be dropped whole.
  w->writeText(0, 1, "X", 0x1F);
  w->writeText(2, 1, "X", 0x1F);
  EXPECT_EQ(screen().read(5, 11, 1), "\xC4");
  EXPECT_EQ(screen().read(7, 11, 1), "\xC4");
}

TEST_F(WindowTest, WritingToACoveredWindowDoesNotSpoilTheOneAbove) {
  WindowHandle a = kit.openWindow(shape(1, 1, 30, 10));
  WindowHandle b = kit.openWindow(shape(5, 2, 20, 8, "", true));
  auto withB = screen().snapshot();
  // Column c gets the digit (c - 2) % 10. B and its shadow cover columns 5 to 22, so the visible
  // text resumes at column 23 with 21 % 10 = 1.
  a->writeText(2, 1, "0123456789012345678901234", 0x1F);  // row 3, columns 2..26
  // Only the part beside B (and its shadow) shows ...
  EXPECT_EQ(screen().read(3, 2, 3), "012");
  for (int c = 5; c <= 22; ++c) EXPECT_EQ(screen().cell(3, c), withB[2 * 80 + c - 1]) << c;
  EXPECT_EQ(screen().read(3, 23, 4), "1234");
  // ... and the rest appears when B goes.
  b.reset();
  EXPECT_EQ(screen().read(3, 2, 25), "0123456789012345678901234");
}

TEST_F(WindowTest, KitCurrentWindowOperations) {
  WindowHandle w = kit.openWindow(shape(10, 5, 30, 10));
  kit.writeText(1, 1, "abc", 0x1F);
  EXPECT_EQ(screen().read(6, 11, 3), "abc");
  // Interior (2, 3) is screen row 6 + 2 - 1 = 7 and column 11 + 3 - 1 = 13.
  kit.setCursor(2, 3);
  EXPECT_EQ(screen().cursorRow(), 7);
  EXPECT_EQ(screen().cursorCol(), 13);
  EXPECT_EQ(w->cursorRow(), 2);
  EXPECT_EQ(w->cursorCol(), 3);
  kit.clearCurrent();
  EXPECT_EQ(screen().read(6, 11, 3), "   ");
  EXPECT_EQ(screen().cursorRow(), 6);
  EXPECT_EQ(screen().cursorCol(), 11);
  // The returned pointer does not own the window: w still does, and can be asked about it
  // afterwards. An empty stack gives null.
  EXPECT_EQ(kit.takeOffTop(), w.get());
  EXPECT_FALSE(w->shown());
  EXPECT_EQ(kit.takeOffTop(), nullptr);
}

TEST_F(WindowTest, HintsOnTheBottomFrameLine) {
  WindowHandle w = kit.openWindow(shape(10, 5, 34, 7));
  w->writeOnBottomFrame(18, "F3-Dir", 0x3F);
  EXPECT_EQ(screen().read(7, 18, 6), "F3-Dir");
  w->writeOnBottomFrame(30, "LONGER", 0x3F);  // cut at the window's right edge
  EXPECT_EQ(screen().read(7, 30, 6), "LONGE ");
}

TEST_F(WindowTest, LookGuardPutsFrameAndShadowsBack) {
  KitLook before = kit.look();
  {
    LookGuard g(kit, KitLook{FrameChars::doubleLine(), true});
    EXPECT_TRUE(kit.shadows);
    WindowSpec s = shape(1, 1, 10, 3);
    // Only an unset shadow takes the kit's setting, so this is needed to see the guard's value
    // reach the window.
    s.shadow.reset();
    WindowHandle w = kit.openWindow(s);
    EXPECT_TRUE(w->hasShadow());
    EXPECT_EQ(screen().cell(1, 1).ch, 0xC9);
  }
  EXPECT_EQ(kit.look(), before);
}

TEST(WindowLifetime, WindowsOutlivingTheirKitAreOnlyFreed) {
  HeadlessBackend backend;
  Platform platform(backend);
  WindowHandle w;
  {
    Kit kit(platform);
    w = kit.openWindow(KitFixture::shape(1, 1, 10, 5));
  }
  // The kit has been destroyed while w still holds its window, so show() has to refuse and the
  // reset must work without a kit.
  EXPECT_FALSE(w->shown());
  EXPECT_FALSE(w->show());
  w.reset();
}

TEST_F(WindowTest, LineCountChangeDropsStaleSaves) {
  WindowHandle w = kit.openWindow(shape(1, 20, 10, 24));
  ASSERT_TRUE(screen().setLines(50));
  // Written after the line count changed, so taking the window off must not overwrite it with
  // cells saved from the shorter screen.
  screen().write(30, 1, "new", 0x07);
  w.reset();
  EXPECT_EQ(screen().read(30, 1, 3), "new");
}

}  // namespace
}  // namespace kit

namespace kit {
namespace {

// Many small windows, removed and raised in a scrambled order, must leave the screen exact.
TEST_F(WindowTest, ManyWindowsScrambled) {
  fillPattern();
  auto before = screen().snapshot();
  std::vector<WindowHandle> ws;
  for (int i = 0; i < 60; ++i) {
    // The factors scatter the windows yet keep them on the screen: the right edge is at most 70 +
    // 3 + 7 = 80 and the bottom at most 20 + 1 + 3 = 24. For i = 7 the rectangle is columns 22 to
    // 32, rows 10 to 14.
    int l = 1 + (i * 13) % 70, t = 1 + (i * 7) % 20;
    ws.push_back(kit.openWindow(shape(l, t, l + 3 + i % 8, t + 1 + i % 4, "", i % 3 == 0)));
    // When i % 4 is 0 the window is two rows high and has no interior, so the text is clipped away
    // entirely.
    ws.back()->writeText(1, 1, std::to_string(i), static_cast<uint8_t>(i));
  }
  for (int i = 0; i < 60; i += 7) ASSERT_TRUE(ws[static_cast<size_t>(i)]->bringToTop());
  // What the screen holds must stay what each window last showed: check through hide/show.
  for (int i = 0; i < 60; i += 3) ws[static_cast<size_t>(i)].reset();
  for (int i = 1; i < 60; i += 3) ASSERT_TRUE(ws[static_cast<size_t>(i)]->hide());
  for (int i = 1; i < 60; i += 3) ASSERT_TRUE(ws[static_cast<size_t>(i)]->show());
  // Handles emptied above are null, and resetting them does nothing.
  for (auto& w : ws) w.reset();
  EXPECT_EQ(screen().snapshot(), before);
}

}  // namespace
}  // namespace kit
