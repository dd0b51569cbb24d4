/*
 * Keeps the stack of shown windows and the screen below them in step. A window going on saves the
 * cells under it before it paints and puts them back when it comes off, so overlapping windows
 * above it have to be lifted first and laid on again. Text, cursor and clear calls go to the top
 * window, or to the screen when none is shown; the fast calls skip the stack. Windows made here
 * are also listed in all_, so that the destructor can detach those still alive.
 */
#include "platform/kit/colours.h"
#include "platform/kit/kit.h"

#include "platform/keys.h"

#include <algorithm>

#include "platform/platform.h"

namespace kit {

Kit::Kit(Platform& platform) : platform_(platform) {}

Kit::~Kit() {
  platform_.screen.setActiveRows(0, 0);
  // Windows that outlive the kit are only freed later; the screen stays as it is.
  for (Window* w : all_) {
    // The back pointer would dangle once the kit is gone.
    w->kit_ = nullptr;
    w->shown_ = false;
  }
}

Screen& Kit::screen() {
  return platform_.screen;
}

// False leaves the key unhandled, so the caller can still give F1 a meaning of its own.
bool Kit::helpKey(uint16_t key) {
  if (key != keys::F1 || !helpHandler) return false;
  helpHandler(helpTopic);
  return true;
}

WindowHandle Kit::makeWindow(const WindowSpec& shape) {
  WindowHandle w(new Window(*this, shape));
  // A bare pointer: the handle owns the window, so forget() must take it out before the window is
  // freed.
  all_.push_back(w.get());
  return w;
}

WindowHandle Kit::openWindow(const WindowSpec& shape) {
  WindowHandle w = makeWindow(shape);
  w->show();
  return w;
}

Window* Kit::takeOffTop() {
  Window* w = top();
  if (w) w->hide();
  return w;
}

void Kit::push(Window* w) {
  // Comes before any painting, since the covered cells can no longer be read from the screen once
  // the window is drawn.
  w->saveUnder();
  stack_.push_back(w);
  w->shown_ = true;
  if (w->painted_) w->paintContents();
  else w->paintFresh();
  w->paintShadow();
  markActive();
}

void Kit::markActive() {
  Screen& s = platform_.screen;
  if (stack_.empty()) {
    s.setActiveRows(0, 0);
    return;
  }
  const Window* w = stack_.back();
  // The area may reach below the screen: one ending at row 26 on a 25-line screen is reported as
  // ending at 25.
  s.setActiveRows(w->top(), std::min(w->areaBottom(), s.lines()));
}

namespace {
// Both rectangles are inclusive and grow by the shadow's two columns and one row. A shadowed
// window with right edge 10 reaches column 12, so it meets a neighbour starting at 12 but not one
// at 13. The corners a shadow leaves free count too, which at worst lifts a window needlessly.
bool areasMeet(const Window* a, const Window* b) {
  int aRight = a->right() + (a->hasShadow() ? 2 : 0),
      aBottom = a->bottom() + (a->hasShadow() ? 1 : 0);
  int bRight = b->right() + (b->hasShadow() ? 2 : 0),
      bBottom = b->bottom() + (b->hasShadow() ? 1 : 0);
  return a->left() <= bRight && b->left() <= aRight && a->top() <= bBottom && b->top() <= aBottom;
}
}  // namespace

void Kit::remove(Window* w) {
  auto it = std::find(stack_.begin(), stack_.end(), w);
  if (it == stack_.end()) return;
  size_t idx = static_cast<size_t>(it - stack_.begin());
  // The windows above that must come off too: those over the window, or over one that comes
  // off. The designer keeps hundreds of small windows, most of them far apart.
  std::vector<Window*> peeled{w};
  // One upward pass is enough, because each window is compared with all the lower ones already
  // chosen. If B lies over w and C only over B, C is still found through B.
  for (size_t j = idx + 1; j < stack_.size(); ++j) {
    Window* above = stack_[j];
    if (std::any_of(peeled.begin(), peeled.end(), [&](Window* p) { return areasMeet(p, above); }))
      peeled.push_back(above);
  }
  // Peel them off from the top, so every one puts back exactly what it saved ...
  for (size_t j = peeled.size(); j-- > 1;) {
    // The contents are read off the screen before the saved cells overwrite them; higher windows
    // are already gone, so none of their cells get captured.
    peeled[j]->captureContents();
    peeled[j]->restoreUnder();
  }
  w->captureContents();
  w->restoreUnder();
  w->shown_ = false;
  // Only w leaves the stack; the lifted windows keep their places in it.
  stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(idx));
  // ... then lay them on again over what is now below them.
  for (size_t j = 1; j < peeled.size(); ++j) {
    Window* above = peeled[j];
    // Saved afresh, from the bottom up, since the old saved cells may still show w.
    above->saveUnder();
    above->paintContents();
    above->paintShadow();
  }
  markActive();
}

// For a window that is not shown, remove() does nothing and this is a plain push.
void Kit::raise(Window* w) {
  remove(w);
  push(w);
}

void Kit::forget(Window* w) {
  if (w->shown_) remove(w);
  all_.erase(std::remove(all_.begin(), all_.end(), w), all_.end());
}

// Only the lowest covering window takes the cell: those above it saved that window's cells, not
// w's, and the cell surfaces when the cover comes off.
void Kit::writeThrough(Window* w, int row, int col, Cell cell) {
  auto it = std::find(stack_.begin(), stack_.end(), w);
  if (it != stack_.end()) {
    for (++it; it != stack_.end(); ++it) {
      Window* k = *it;
      bool covers = (row >= k->shape_.top && row <= k->areaBottom() && col >= k->shape_.left &&
                     col <= k->areaRight());
      if (!covers) continue;
      bool inRect = row <= k->shape_.bottom && col <= k->shape_.right;
      // The shadow is an L: for rows 3 to 6 and columns 5 to 10 it starts at row 4 on the right
      // and at column 7 below. The free corners fall through to the next window up.
      bool inShadowArea = !inRect && k->shadow_ &&
                          ((col > k->shape_.right && row > k->shape_.top) ||
                           (row > k->shape_.bottom && col >= k->shape_.left + 2));
      if (!inRect && !inShadowArea) continue;
      size_t width = static_cast<size_t>(k->areaRight() - k->shape_.left + 1);
      // Saved cells run row by row over the whole area. With top 3 and area columns 5 to 12 the
      // width is 8, so row 4, column 7 is cell 1 * 8 + 2 = 10.
      size_t idx = static_cast<size_t>(row - k->shape_.top) * width +
                   static_cast<size_t>(col - k->shape_.left);
      if (idx < k->under_.size()) k->under_[idx] = cell;
      return;
    }
  }
  platform_.screen.putCell(row, col, cell);
}

void Kit::setCursor(int row, int col) {
  if (Window* w = top()) {
    w->setCursor(row, col);
    return;
  }
  platform_.screen.setCursor(row, col);
}

void Kit::clearCurrent() {
  if (Window* w = top()) {
    w->clear();
    return;
  }
  platform_.screen.clear(colours::kDosText);
  platform_.screen.setCursor(1, 1);
}

void Kit::writeText(int row, int col, std::string_view text, uint8_t attr) {
  if (Window* w = top()) {
    w->writeText(row, col, text, attr);
    return;
  }
  platform_.screen.write(row, col, text, attr);
}

// Text written over a shown window this way is lost when that window comes off and puts back the
// cells it saved.
void Kit::fastWrite(int row, int col, std::string_view text, uint8_t attr) {
  platform_.screen.write(row, col, text, attr);
}

std::string Kit::readText(int row, int col, int count) const {
  return platform_.screen.read(row, col, count);
}

void Kit::changeAttr(int row, int col, int count, uint8_t attr) {
  platform_.screen.changeAttr(row, col, count, attr);
}

}  // namespace kit
