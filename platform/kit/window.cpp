/*
 * Keeps a rectangle of the text screen as a window: its frame and header, its shadow, the cells it
 * covers and a copy of its own contents. show, hide and bringToTop only check the state and hand
 * the window to the kit, which owns the stacking. Text for a shown window goes through the kit;
 * for a hidden one that was painted before, it goes into the stored copy. Without a kit, the calls
 * that show, write or move the cursor do nothing.
 */
#include "platform/kit/window.h"

#include <algorithm>

#include "platform/kit/kit.h"
#include "platform/platform.h"

namespace kit {

void WindowDeleter::operator()(Window* w) const {
  delete w;
}

// frame_ and shadow_ read the member shape_, since the parameter has been moved from, so shape_
// must be declared before them in the class. The kit's defaults are taken here once; changing them
// later leaves this window as it is.
Window::Window(Kit& kit, WindowSpec shape)
    : kit_(&kit),
      shape_(std::move(shape)),
      frame_(shape_.frame.value_or(kit.frameChars)),
      shadow_(shape_.shadow.value_or(kit.shadows)) {}

Window::~Window() {
  if (kit_) kit_->forget(this);
}

bool Window::isTop() const {
  return shown_ && kit_ && kit_->top() == this;
}

int Window::areaRight() const {
  return shape_.right + (shadow_ ? 2 : 0);
}
int Window::areaBottom() const {
  return shape_.bottom + (shadow_ ? 1 : 0);
}

// The shadow is not counted, so a window may touch the right or bottom edge. A framed window needs
// at least two rows and two columns, so that its four corners are separate cells.
bool Window::fitsScreen() const {
  if (!kit_) return false;
  const Screen& s = kit_->screen();
  if (shape_.left < 1 || shape_.top < 1 || shape_.right > s.columns() || shape_.bottom > s.lines())
    return false;
  if (shape_.left > shape_.right || shape_.top > shape_.bottom) return false;
  if (shape_.framed && (shape_.right - shape_.left < 1 || shape_.bottom - shape_.top < 1))
    return false;
  return true;
}

// The shadow falls one row below and two columns right of the window, offset by one row and
// two columns, as the PC kits drew it.
static bool inShadow(const WindowSpec& s, int row, int col) {
  // For rows 5 to 8 and columns 10 to 20, this strip is columns 21 and 22 on rows 6 to 9, and the
  // next one is row 9, columns 12 to 22.
  if (col > s.right && col <= s.right + 2 && row > s.top && row <= s.bottom + 1) return true;
  if (row == s.bottom + 1 && col >= s.left + 2 && col <= s.right + 2) return true;
  return false;
}

static bool inRect(const WindowSpec& s, int row, int col) {
  return row >= s.top && row <= s.bottom && col >= s.left && col <= s.right;
}

// Stores the whole area row by row, shadow included. It has to run before the window or its shadow
// is painted, or restoreUnder would put those cells back instead of what lay beneath.
void Window::saveUnder() {
  Screen& s = kit_->screen();
  under_.clear();
  for (int r = shape_.top; r <= areaBottom(); ++r)
    for (int c = shape_.left; c <= areaRight(); ++c) under_.push_back(s.cell(r, c));
  underLines_ = s.lines();
}

void Window::restoreUnder() {
  Screen& s = kit_->screen();
  // A change of the line count cleared the screen; what we saved no longer belongs there.
  if (underLines_ != s.lines()) return;
  size_t i = 0;
  // The walk must match saveUnder's cell for cell; i advances past skipped cells too, or the later
  // ones would land in the wrong place.
  for (int r = shape_.top; r <= areaBottom(); ++r)
    for (int c = shape_.left; c <= areaRight(); ++c, ++i) {
      // Only the cells the window changed go back, so writes beside it survive.
      if (inRect(shape_, r, c) || (shadow_ && inShadow(shape_, r, c))) s.putCell(r, c, under_[i]);
    }
}

// Row by row without the shadow, the layout that paintContents and the index in writeText rely on.
// With top 5 and columns 10 to 20, the cell at row 7, column 13 is at 2 * 11 + 3 = 25.
void Window::captureContents() {
  Screen& s = kit_->screen();
  contents_.clear();
  for (int r = shape_.top; r <= shape_.bottom; ++r)
    for (int c = shape_.left; c <= shape_.right; ++c) contents_.push_back(s.cell(r, c));
}

void Window::paintContents() {
  Screen& s = kit_->screen();
  size_t i = 0;
  for (int r = shape_.top; r <= shape_.bottom; ++r)
    for (int c = shape_.left; c <= shape_.right; ++c, ++i)
      if (i < contents_.size()) s.putCell(r, c, contents_[i]);
}

// Keeps each character and changes only its colour, so what lies beneath must already be on the
// screen.
void Window::paintShadow() {
  if (!shadow_) return;
  Screen& s = kit_->screen();
  for (int r = shape_.top; r <= areaBottom(); ++r)
    for (int c = shape_.left; c <= areaRight(); ++c)
      if (inShadow(shape_, r, c)) s.put(r, c, s.cell(r, c).ch, kit_->shadowAttr);
}

void Window::paintFresh() {
  Screen& s = kit_->screen();
  if (shape_.framed) drawFrame();
  // Only ever painted fresh while on top, so the interior goes straight to the screen.
  if (shape_.clear)
    s.fill(interiorTop(), interiorLeft(), interiorBottom(), interiorRight(), ' ',
           shape_.windowAttr);
  // From now on writeText may change the stored copy while the window is hidden; before the first
  // painting such text is dropped.
  painted_ = true;
}

void Window::drawFrame() {
  if (!kit_ || !shape_.framed) return;
  const uint8_t a = shape_.frameAttr;
  // setHeader can redraw the frame while another window is on top, so the cells go through the
  // kit.
  auto put = [&](int r, int c, uint8_t ch) { kit_->writeThrough(this, r, c, Cell{ch, a}); };
  put(shape_.top, shape_.left, frame_.topLeft);
  put(shape_.top, shape_.right, frame_.topRight);
  put(shape_.bottom, shape_.left, frame_.bottomLeft);
  put(shape_.bottom, shape_.right, frame_.bottomRight);
  for (int c = shape_.left + 1; c < shape_.right; ++c) {
    put(shape_.top, c, frame_.top);
    put(shape_.bottom, c, frame_.bottom);
  }
  for (int r = shape_.top + 1; r < shape_.bottom; ++r) {
    put(r, shape_.left, frame_.left);
    put(r, shape_.right, frame_.right);
  }
  int room = shape_.right - shape_.left - 1;
  if (!shape_.header.empty() && room > 0) {
    std::string_view h = shape_.header;
    if (static_cast<int>(h.size()) > room) h = h.substr(0, static_cast<size_t>(room));
    int width = shape_.right - shape_.left + 1;
    // Centred over the full width, an odd blank going to the right: in columns 10 to 20 a header
    // of 4 starts at 10 + 7 / 2 = 13 and leaves 3 cells before it and 4 after.
    int col = shape_.left + (width - static_cast<int>(h.size())) / 2;
    for (size_t i = 0; i < h.size(); ++i)
      kit_->writeThrough(this, shape_.top, col + static_cast<int>(i),
                         Cell{static_cast<uint8_t>(h[i]), shape_.headerAttr});
  }
}

bool Window::show() {
  if (!kit_) return false;
  if (shown_) return bringToTop();
  if (!fitsScreen()) return false;
  kit_->push(this);
  return true;
}

bool Window::bringToTop() {
  if (!kit_ || !shown_) return false;
  if (isTop()) return true;
  kit_->raise(this);
  return true;
}

bool Window::hide() {
  if (!kit_ || !shown_) return false;
  kit_->remove(this);
  return true;
}

void Window::writeText(int row, int col, std::string_view text, uint8_t attr) {
  if (!kit_ || row < 1 || row > interiorHeight()) return;
  int screenRow = interiorTop() + row - 1;
  for (size_t i = 0; i < text.size(); ++i) {
    int c = col + static_cast<int>(i);
    // Text may start left of the interior: at col -1, "Hello" loses two letters and "llo" starts
    // in column 1.
    if (c < 1) continue;
    if (c > interiorWidth()) break;
    Cell cell{static_cast<uint8_t>(text[i]), attr};
    int screenCol = interiorLeft() + c - 1;
    if (shown_) {
      kit_->writeThrough(this, screenRow, screenCol, cell);
    } else if (painted_) {
      size_t idx = static_cast<size_t>(screenRow - shape_.top) *
                       static_cast<size_t>(shape_.right - shape_.left + 1) +
                   static_cast<size_t>(screenCol - shape_.left);
      if (idx < contents_.size()) contents_[idx] = cell;
    }
  }
}

// Columns here are screen columns and may include the corners. The text is not remembered, so the
// next drawFrame overwrites it.
void Window::writeFrameLine(int row, int screenColumn, std::string_view text, uint8_t attr) {
  if (!kit_ || !shape_.framed || !shown_) return;
  for (size_t i = 0; i < text.size(); ++i) {
    int c = screenColumn + static_cast<int>(i);
    if (c < shape_.left) continue;
    if (c > shape_.right) break;
    kit_->writeThrough(this, row, c, Cell{static_cast<uint8_t>(text[i]), attr});
  }
}

void Window::writeOnTopFrame(int screenColumn, std::string_view text, uint8_t attr) {
  writeFrameLine(shape_.top, screenColumn, text, attr);
}

void Window::writeOnBottomFrame(int screenColumn, std::string_view text, uint8_t attr) {
  writeFrameLine(shape_.bottom, screenColumn, text, attr);
}

void Window::setHeader(std::string_view header) {
  shape_.header = std::string(header);
  if (shown_) drawFrame();
}

void Window::clear() {
  if (!kit_) return;
  if (shown_) {
    for (int r = 1; r <= interiorHeight(); ++r)
      writeText(r, 1, std::string(static_cast<size_t>(interiorWidth()), ' '), shape_.windowAttr);
  }
  setCursor(1, 1);
}

void Window::setCursor(int row, int col) {
  if (!kit_) return;
  // The inner max keeps clamp's upper bound from falling below 1 when the frame leaves no
  // interior.
  row = std::clamp(row, 1, std::max(1, interiorHeight()));
  col = std::clamp(col, 1, std::max(1, interiorWidth()));
  kit_->screen().setCursor(interiorTop() + row - 1, interiorLeft() + col - 1);
}

// Worked out from the screen's one cursor, so the result can lie outside the interior when the
// cursor was placed elsewhere.
int Window::cursorRow() const {
  return kit_ ? kit_->screen().cursorRow() - interiorTop() + 1 : 1;
}
int Window::cursorCol() const {
  return kit_ ? kit_->screen().cursorCol() - interiorLeft() + 1 : 1;
}

}  // namespace kit
