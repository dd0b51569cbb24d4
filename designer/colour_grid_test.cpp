// The box colour grid: invisible colours (foreground = background) are marked and passed over.
#include "designer/colour_grid.h"

#include <gtest/gtest.h>

#include "designer/edit_test_support.h"

namespace {

TEST(ColourGrid, InvisibleColoursAreMarkedAndSkipped) {
  for (int a = 0; a < 128; ++a)
    EXPECT_EQ(invisibleColour(static_cast<uint8_t>(a)), (a & 0x0F) == (a >> 4)) << a;

  // Down from 0x02 goes to 0x12 and then over 0x22 to 0x32. The start on 0x33 needs Right and a
  // second Enter, since the first Enter leaves the grid open.
  const struct {
    const char* what;
    uint8_t start;
    std::vector<uint16_t> keys;
    int result;
  } cases[] = {
      {"Right passes 0x11", 0x10, {keys::Right, keys::Enter}, 0x12},
      {"Left passes 0x11 too", 0x12, {keys::Left, keys::Enter}, 0x10},
      {"Down from 0x02 passes 0x22", 0x02, {keys::Down, keys::Down, keys::Enter}, 0x32},
      {"Enter on an invisible start is refused",
       0x33,
       {keys::Enter, keys::Right, keys::Enter},
       0x34},
      {"Esc", 0x1F, {keys::Esc}, -1},
  };
  for (const auto& c : cases) {
    edit_test::Canvas canvas;
    canvas.draw();
    // The keys are queued beforehand, because chooseColour returns only after one of them ends its
    // loop.
    for (uint16_t k : c.keys) canvas.keys().key(k);
    EXPECT_EQ(chooseColour(canvas.d, c.start), c.result) << c.what;
    // This sound goes with a refused Enter, so it must be heard in the 0x33 case and in no other.
    EXPECT_EQ(canvas.played(500, 200), c.start == 0x33) << c.what;
  }
}

TEST(ColourGrid, AnInvisibleCellShowsADotThatCanBeSeen) {
  edit_test::Canvas canvas;
  canvas.draw();
  int left = 0, top = 0;
  std::vector<std::pair<uint8_t, uint8_t>> cells;  // (character, attribute) of 0x44 and 0x45
  // The cells can only be read while the grid is open, so the reading is queued ahead of the Esc
  // that closes it.
  canvas.keys().call([&] {
    // The grid is centred: find its frame's corner on the screen.
    for (int r = 1; r <= 25 && !top; ++r)
      for (int col = 1; col <= 80; ++col)
        if (canvas.ch(r, col) == 0xDA) {
          left = col;
          top = r;
          break;
        }
    int col = 0, row = 0;
    for (uint8_t a : {uint8_t{0x44}, uint8_t{0x45}}) {
      colourCell(left, top, a, col, row);
      // The dot or X stands in the middle of the three columns, with or without brackets around
      // it.
      const Cell& cell = canvas.platform.screen.cell(row, col + 1);
      cells.emplace_back(cell.ch, cell.attr);
    }
  });
  canvas.keys().key(keys::Esc);
  chooseColour(canvas.d, 0x1F);
  // Ends the test here if the queued call did not fill cells, before they are indexed.
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].first, 0xFA);
  EXPECT_EQ(cells[0].second, 0x4F);  // white dot on red
  EXPECT_EQ(cells[1].first, 'X');
  EXPECT_EQ(cells[1].second, 0x45);
}

}  // namespace
