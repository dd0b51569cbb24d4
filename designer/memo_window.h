#pragma once
// Where a memo is edited on the running screen: the frame the screen code draws and the
// MEMOEDIT() inside it. The generator writes it and the preview shows it, from this one rule.
#include <map>

#include "designer/designer_state.h"

struct MemoWindow {
  int top, left, bottom, right;  // the frame, 1-based; the text goes inside it
  bool inPlace;                  // false: no room on the canvas, the window pops up and goes again
};

// The memo windows of screen `s`, by field: each grows from its data area (its marker, or its
// row of X with memo style 3) to the right and down over free cells, framed, in screen order,
// so a later memo's window never grows over an earlier one. Without room for a frame and a
// line of text, a window over the lower screen that puts back what it covered.
std::map<int, MemoWindow> memoWindows(const Designer& d, int s);
