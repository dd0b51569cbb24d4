#include "platform/terminal/viewport.h"

#include <algorithm>

int Viewport::follow(int screenLines, int shownRows, int cursorRow, int activeTop,
                     int activeBottom) {
  if (shownRows <= 0 || shownRows >= screenLines) {
    top_ = 1;
    return top_;
  }
  const int maxTop = screenLines - shownRows + 1;
  top_ = std::clamp(top_, 1, maxTop);
  // Rows first..last into view, moving as little as possible.
  auto bring = [&](int first, int last) {
    if (first < top_) top_ = first;
    else if (last > top_ + shownRows - 1) top_ = last - shownRows + 1;
  };
  const bool active = activeTop >= 1 && activeBottom >= activeTop;
  const bool cursor = cursorRow >= 1 && cursorRow <= screenLines;
  if (cursor) {
    int first = cursorRow, last = cursorRow;
    // The window too, when both fit; else the cursor alone, since that is where typing goes.
    if (active && std::max(activeBottom, cursorRow) - std::min(activeTop, cursorRow) < shownRows) {
      first = std::min(activeTop, cursorRow);
      last = std::max(activeBottom, cursorRow);
    }
    bring(first, last);
  } else if (active) {
    if (activeBottom - activeTop < shownRows) bring(activeTop, activeBottom);
    else
      top_ = std::clamp(top_, activeTop,
                        activeBottom - shownRows + 1);  // a window taller than the view
  }
  top_ = std::clamp(top_, 1, maxTop);
  return top_;
}
