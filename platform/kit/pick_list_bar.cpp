/*
 * Decides when a pick list's scroll bar shows, converts between items and bar rows, and draws it.
 * Rows are counted from 1 within the bar, and only draw turns them into screen rows.
 */
#include "platform/kit/pick_list_bar.h"

#include <algorithm>

#include "platform/screen.h"

namespace kit {

namespace {
constexpr uint8_t kTrack = 0xB0, kBlock = 0xB2;
constexpr uint8_t kArrowUp = 0x18, kArrowDown = 0x19, kArrowUpDown = 0x12, kArrowSideways = 0x1D;
}  // namespace

bool PickListBar::shown(int count, int rows) const {
  switch (style) {
    case ScrollBarStyle::None: return false;
    case ScrollBarStyle::OnFrame: return count > rows && height >= 3;
    case ScrollBarStyle::InsideFrame: return true;
  }
  return false;
}

int PickListBar::thumbRow(int current, int count) const {
  if (style == ScrollBarStyle::OnFrame) {
    // The track lies between the arrows.
    const int track = height - 2;
    // With height 10 and 15 items, item 1 gives row 2, item 8 row 5 and item 15 row 9, so the
    // thumb never covers an arrow.
    return 1 + (count <= 1 ? 1 : 1 + (current - 1) * (track - 1) / (count - 1));
  }
  if (count <= 1 || current == 1) return 1;
  if (current == count) return height;
  // In full ints: 16 bits would wrap past 65,535 / height items and put the thumb near the top.
  return height * current / count + 1;
}

int PickListBar::itemAt(int k, int count) const {
  // The divisor is the track length less one; at height 3 that is 0, hence the max. With height 10
  // and 15 items, row 9 gives item 15.
  if (style == ScrollBarStyle::OnFrame) return 1 + (k - 2) * (count - 1) / std::max(1, height - 3);
  if (k <= 1) return 1;
  if (k >= height) return count;
  return (k - 1) * count / height + 1;
}

void PickListBar::draw(Screen& s, int current, int count, uint8_t attr) const {
  const int last = firstRow + height - 1;
  if (style == ScrollBarStyle::OnFrame) {
    s.put(firstRow, column, kArrowUp, attr);
    s.put(last, column, kArrowDown, attr);
    for (int r = firstRow + 1; r < last; ++r) s.put(r, column, kTrack, attr);
    // Drawn after the track, which would otherwise overwrite it.
    s.put(firstRow - 1 + thumbRow(current, count), column, kBlock, attr);
    return;
  }
  for (int r = firstRow; r <= last; ++r) s.put(r, column, kTrack, attr);
  if (count == 0) return;  // the thumb's place stays as it was
  uint8_t thumb = kArrowUpDown;
  if (count == 1) thumb = kArrowSideways;
  else if (current == 1) thumb = kArrowDown;
  else if (current == count) thumb = kArrowUp;
  s.put(firstRow - 1 + thumbRow(current, count), column, thumb, attr);
}

}  // namespace kit
