#pragma once
// A pick list's scroll bar in either of its two styles: where it stands, when it shows, where
// its thumb is and what it draws.
#include <cstdint>

class Screen;

namespace kit {

enum class ScrollBarStyle {
  None,
  // On the right frame: arrows at both ends, the track 0xB0 and the thumb 0xB2. Shown only
  // while the items do not all fit and the bar has three rows at least.
  OnFrame,
  // In the last column inside the frame: the track 0xB0 and a thumb that points where the
  // list goes on (down at the first item, up at the last, both ways between, sideways for a
  // single item). Shown whenever it is chosen.
  InsideFrame,
};

struct PickListBar {
  ScrollBarStyle style = ScrollBarStyle::None;
  int column = 0;
  int firstRow = 0;  // screen row of the bar's row 1
  int height = 0;

  bool shown(int count, int rows) const;
  // The thumb's row on the bar, 1 to height.
  int thumbRow(int current, int count) const;
  // The item a thumb dragged to bar row k stands for (before clamping to the list).
  int itemAt(int k, int count) const;
  void draw(Screen& screen, int current, int count, uint8_t attr) const;
};

}  // namespace kit
