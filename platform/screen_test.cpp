/*
 * Checks that a rectangle fill, clipped once, leaves the same characters and attributes as
 * separate puts that each check their bounds, and that the version rises only when a cell really
 * changes. A table of rectangles inside, across and beyond the edges drives the comparison.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

namespace {

// The screen a fill must leave: the cell by cell puts it stands for.
Screen filledCellByCell(int top, int left, int bottom, int right, uint8_t ch, uint8_t attr) {
  Screen s;
  // Must match the text the test writes before its fill, or the two screens differ outside the
  // rectangle.
  s.write(3, 5, "text under", 0x1E);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) s.put(r, c, ch, attr);
  return s;
}

TEST(ScreenFill, EqualsAPutPerCellClippedToTheScreen) {
  struct Case {
    const char* what;
    int top, left, bottom, right;
  };
  const Case cases[] = {
      {"inside", 2, 3, 4, 20},
      {"the whole screen", 1, 1, 25, 80},
      {"over every edge", -3, -10, 40, 200},
      {"past the right edge", 10, 70, 12, 90},
      {"past the bottom", 24, 1, 30, 80},
      {"a single cell", 3, 5, 3, 5},
      {"empty rows", 5, 1, 4, 80},
      {"empty columns", 1, 10, 25, 9},
      {"wholly outside", 26, 1, 30, 80},
      {"wholly left of it", 1, -5, 25, 0},
  };
  for (const Case& c : cases) {
    Screen s;
    s.write(3, 5, "text under", 0x1E);
    s.fill(c.top, c.left, c.bottom, c.right, 0xB1, 0x4F);
    const Screen want = filledCellByCell(c.top, c.left, c.bottom, c.right, 0xB1, 0x4F);
    for (int r = 1; r <= 25; ++r)
      EXPECT_EQ(s.rowText(r), want.rowText(r)) << c.what << ", row " << r;
    // rowText() carries characters only, so attributes are compared cell by cell; ASSERT ends the
    // test at the first mismatch.
    for (int r = 1; r <= 25; ++r)
      for (int col = 1; col <= 80; ++col)
        ASSERT_EQ(s.cell(r, col).attr, want.cell(r, col).attr)
            << c.what << " at " << r << "," << col;
  }
}

TEST(ScreenFill, ChangesTheVersionOnlyWhenACellChanges) {
  Screen s;
  s.fill(1, 1, 25, 80, ' ', 0x07);  // what a new screen already holds
  const uint64_t unchanged = s.version();
  s.fill(2, 2, 3, 3, ' ', 0x07);
  EXPECT_EQ(s.version(), unchanged);
  s.fill(2, 2, 3, 3, 'x', 0x07);
  EXPECT_NE(s.version(), unchanged);
  const uint64_t changed = s.version();
  // Top 30 lies below the clipped bottom 25, so no cell is visited.
  s.fill(30, 1, 40, 80, 'y', 0x07);  // off the screen
  EXPECT_EQ(s.version(), changed);
}

}  // namespace
