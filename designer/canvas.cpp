/*
 * Gives the editing operations their common canvas tools: move keys, hit tests, carrying a field
 * or prompt, an input queue and the hint line. Positions are 1-based columns and rows, and the
 * edit cursor is clamped to the screen. A carry runs pickUpItem, then carryTo for each new cell,
 * then putDown or putBack; the hold keeps the starting rectangles, so going back needs nothing
 * else. pointAtObject is the model of a modal loop: draw the cursor, wait in CanvasInput::next,
 * act, repeat.
 */
#include "designer/canvas.h"

#include <algorithm>

#include "designer/draw_screen.h"
#include "designer/services.h"
#include "platform/keys.h"
#include "platform/platform.h"

// Has to list the same keys as applyMoveKey, which holds the actual steps.
bool isMoveKey(uint16_t key) {
  switch (key) {
    case keys::Up:
    case keys::Down:
    case keys::Left:
    case keys::Right:
    case keys::CtrlLeft:
    case keys::CtrlRight:
    case keys::Home:
    case keys::End:
    case keys::PgUp:
    case keys::PgDn: return true;
    default: return false;
  }
}

bool applyMoveKey(uint16_t key, int& col, int& row, int columns, int lines) {
  switch (key) {
    case keys::Up: --row; break;
    case keys::Down: ++row; break;
    case keys::Left: --col; break;
    case keys::Right: ++col; break;
    case keys::CtrlLeft: col -= 8; break;
    case keys::CtrlRight: col += 8; break;
    case keys::Home: col = 1; break;
    case keys::End: col = columns; break;
    case keys::PgUp: row = 1; break;
    case keys::PgDn: row = lines; break;
    default: return false;
  }
  // Clamping comes after the step: Ctrl-Left from column 5 gives -3 and then 1.
  col = std::clamp(col, 1, columns);
  row = std::clamp(row, 1, lines);
  return true;
}

bool moveEditCursor(Designer& d, uint16_t key) {
  int col = d.edit.cursorX, row = d.edit.cursorY;
  if (!applyMoveKey(key, col, row, d.platform.screen.columns(), d.platform.screen.lines()))
    return false;
  d.edit.cursorX = static_cast<uint8_t>(col);
  d.edit.cursorY = static_cast<uint8_t>(row);
  return true;
}

std::string canvasStatus(const Designer& d) {
  std::string text = " " + std::to_string(d.edit.cursorY) + ":" + std::to_string(d.edit.cursorX) +
                     "  Screen " + std::to_string(d.edit.currentScreen) + "/" +
                     std::to_string(d.layout.screenCount);
  if (d.edit.markedCount) text += "  " + std::to_string(d.edit.markedCount) + " marked";
  if (!d.edit.statusNote.empty()) text += "  " + d.edit.statusNote;
  return text;
}

void showEditCursor(Designer& d) {
  // setCursor takes the row first, then the column.
  d.platform.screen.setCursor(d.edit.cursorY, d.edit.cursorX);
  d.platform.screen.setStatusLine(canvasStatus(d));
}

void setEditCursorTo(Designer& d, int col, int row) {
  // The status line is refreshed here but the hardware cursor isn't; that waits for
  // showEditCursor.
  d.edit.cursorX = static_cast<uint8_t>(std::clamp(col, 1, d.platform.screen.columns()));
  d.edit.cursorY = static_cast<uint8_t>(std::clamp(row, 1, d.platform.screen.lines()));
  d.platform.screen.setStatusLine(canvasStatus(d));
}

namespace {

bool inside(int col, int row, int left, int top, int right, int bottom) {
  return col >= left && col <= right && row >= top && row <= bottom;
}

}  // namespace

int itemAt(const Designer& d, int col, int row) {
  const Layout& L = d.layout;
  // Counts down so that the later of two overlapping fields wins. Within a field the data area is
  // tried before the prompt.
  for (int f = std::min<int>(L.fieldCount, kMaxFields); f >= 1; --f) {
    if (L.fields[f].screen != d.edit.currentScreen || L.fields[f].screen == 0) continue;
    const LayoutItem& data = L.items[Layout::dataItem(f)];
    const LayoutItem& prompt = L.items[Layout::promptItem(f)];
    if (data.right >= data.left && data.left >= 1 &&
        inside(col, row, data.left, data.top, data.right, data.bottom))
      return Layout::dataItem(f);
    if (prompt.left >= 1 && inside(col, row, prompt.left, prompt.top, prompt.right, prompt.bottom))
      return Layout::promptItem(f);
  }
  return 0;
}

int boxAt(const Designer& d, int col, int row) {
  const Layout& L = d.layout;
  for (int i = std::min<int>(L.boxCount, kMaxBoxes); i >= 1; --i) {
    const LayoutBox& b = L.boxes[i];
    if (b.screen == 0 || b.screen != d.edit.currentScreen) continue;
    if (!inside(col, row, b.left, b.top, b.right, b.bottom)) continue;
    // A cell inside the frame doesn't count, so the search goes on to earlier boxes, and one lying
    // within another can be picked.
    if (col == b.left || col == b.right || row == b.top || row == b.bottom) return i;
  }
  return 0;
}

int titleAt(const Designer& d, int col, int row) {
  const Layout& L = d.layout;
  for (int i = std::min<int>(L.titleCount, kMaxTitles); i >= 1; --i) {
    const LayoutTitle& t = L.titles[i];
    if (t.screen == 0 || t.screen != d.edit.currentScreen) continue;
    if (row == t.row && col >= t.left && col <= t.right) return i;
  }
  return 0;
}

namespace {

void copyRect(const LayoutItem& it, uint8_t (&r)[4]) {
  r[0] = it.left;
  r[1] = it.top;
  r[2] = it.right;
  r[3] = it.bottom;
}

// Narrows [lo, hi] so that a span from..to moved by the offset stays within min..max.
void limit(int& lo, int& hi, int from, int to, int min, int max) {
  // A prompt on 5..12 within 1..79 allows -4 to 67. Repeated calls narrow the range further, so
  // one offset suits both the prompt and the data area.
  lo = std::max(lo, min - from);
  hi = std::min(hi, max - to);
}

void setRect(LayoutItem& it, const uint8_t (&r)[4], int dx, int dy) {
  it.left = static_cast<uint8_t>(r[0] + dx);
  it.top = static_cast<uint8_t>(r[1] + dy);
  it.right = static_cast<uint8_t>(r[2] + dx);
  it.bottom = static_cast<uint8_t>(r[3] + dy);
}

// Items up to kMaxFields are data areas and those above are prompts in the same field order, so
// both numbers lead to one field.
int heldField(const CanvasHold& h) {
  return h.item > kMaxFields ? h.item - kMaxFields : h.item;
}

}  // namespace

void pickUpItem(Designer& d, CanvasSession& cs, int item, int col, int row, bool byMouse) {
  if (item < 1 || item > kMaxItems) return;
  CanvasHold& h = cs.hold;
  h = CanvasHold{};
  h.item = static_cast<uint16_t>(item);
  h.byMouse = byMouse;
  h.grabCol = col;
  h.grabRow = row;
  int f = heldField(h);
  // Both rectangles are noted even when the prompt alone is carried, so putBack needs no separate
  // cases.
  copyRect(d.layout.items[Layout::dataItem(f)], h.data);
  copyRect(d.layout.items[Layout::promptItem(f)], h.prompt);
}

void carryTo(Designer& d, CanvasSession& cs, int col, int row) {
  CanvasHold& h = cs.hold;
  if (h.item == 0) return;
  int f = heldField(h);
  bool withData = h.item <= kMaxFields;
  int cols = d.platform.screen.columns(), lines = d.platform.screen.lines();
  // The offset runs from the grab cell, not from the last cell, so clamping at an edge doesn't
  // build up and moving back lines the field up again.
  int dx = col - h.grabCol, dy = row - h.grabRow;
  int xlo = -1000, xhi = 1000, ylo = -1000, yhi = 1000;
  // A prompt keeps the redraw's column limits (1..79).
  limit(xlo, xhi, h.prompt[0], h.prompt[2], 1, std::min(79, cols));
  limit(ylo, yhi, h.prompt[1], h.prompt[3], 1, lines);
  if (withData) {
    // An empty data area (right = left - 1) still keeps its left column on the screen.
    int right = std::max<int>(h.data[2], h.data[0]);
    limit(xlo, xhi, h.data[0], right, 1, cols);
    limit(ylo, yhi, h.data[1], h.data[3], 1, lines);
  }
  // No offset satisfies the limits, so the field stays where it is.
  if (xlo > xhi || ylo > yhi) return;
  dx = std::clamp(dx, xlo, xhi);
  dy = std::clamp(dy, ylo, yhi);
  if (dx == h.dx && dy == h.dy) return;  // still in place: keep the pick's mark
  h.dx = dx;
  h.dy = dy;
  Layout& L = d.layout;
  setRect(L.items[Layout::promptItem(f)], h.prompt, dx, dy);
  if (withData) setRect(L.items[Layout::dataItem(f)], h.data, dx, dy);
  showFieldWindows(d, f);
}

void putDown(Designer& /*d*/, CanvasSession& cs) {
  // The layout already holds the new place, so dropping the hold is enough.
  cs.hold = CanvasHold{};
}

void putBack(Designer& d, CanvasSession& cs) {
  CanvasHold& h = cs.hold;
  if (h.item == 0) return;
  int f = heldField(h);
  setRect(d.layout.items[Layout::promptItem(f)], h.prompt, 0, 0);
  setRect(d.layout.items[Layout::dataItem(f)], h.data, 0, 0);
  showFieldWindows(d, f);
  cs.hold = CanvasHold{};
}

CanvasInput::CanvasInput(Designer& d) : d_(d) {
  Mouse& m = d_.platform.mouse;
  m.clearClicks();
  // The handler keeps a pointer to this object, which is why it can't be copied and the destructor
  // must take the handler out.
  m.setHandler([this](const MouseEvent& ev) { events_.push_back(ev); }, mouse_events::All);
  m.enableEvents(true);
}

CanvasInput::~CanvasInput() {
  Mouse& m = d_.platform.mouse;
  m.enableEvents(false);
  m.setHandler({}, 0);
  m.clearClicks();
}

CanvasInput::Event CanvasInput::next() {
  Platform& p = d_.platform;
  for (;;) {
    // Mouse events go first; a key is taken once none is left in the queue.
    if (!events_.empty()) {
      Event e;
      e.isMouse = true;
      e.mouse = events_.front();
      events_.pop_front();
      p.mouse.clearClicks();  // the events themselves are read here, not the clicks
      return e;
    }
    if (p.keyboard.hasQueued()) {
      Event e;
      e.key = p.keyboard.takeQueued();
      if (d_.kit.helpKey(e.key)) continue;  // F1: help about what is being placed or picked
      return e;
    }
    p.pump(-1);
  }
}

HintLine::HintLine(Designer& d, std::string_view text) : window_(openHintLine(d, text)) {}

kit::WindowHandle openHintLine(Designer& d, std::string_view text) {
  kit::MenuColours c = menuColours(d);
  kit::WindowSpec shape;
  shape.left = 1;
  shape.right = d.platform.screen.columns();
  shape.top = shape.bottom = 1;
  shape.framed = false;
  shape.shadow = false;
  shape.windowAttr = shape.frameAttr = shape.headerAttr = c.normal;
  kit::WindowHandle window = d.kit.openWindow(shape);
  if (window->shown()) window->writeText(1, 2, text, c.normal);
  return window;
}

int rowNear(const Designer& d, int top, int bottom, int usualRow) {
  const int lines = d.display.screenLines;
  int rows = 0, cols = 0;
  if (!d.platform.backend.terminalSize(rows, cols) || rows >= lines) return usualRow;
  const int view = rows - 1;  // the status line takes the terminal's last row
  // usualRow is the middle of three rows. On a 20-row terminal view is 19: an object on rows 2..3
  // and usual row 22 span rows 2 to 23, a difference of 21, so the window must move.
  if (std::max(usualRow + 1, bottom) - std::min(usualRow - 1, top) < view) return usualRow;
  // In that example this gives row 5, a window on 4..6 right below the object. An object ending on
  // row 23 of 25 has no room below, so the window goes above; the 2 keeps its top row on the
  // screen.
  return bottom + 3 <= lines ? bottom + 2 : std::max(2, top - 2);
}

int pointAtObject(Designer& d, std::string_view hint,
                  int (*objectAt)(const Designer&, int col, int row)) {
  EditState& e = d.edit;
  HintLine line(d, hint);
  CanvasInput in(d);
  const int cols = d.platform.screen.columns(), lines = d.platform.screen.lines();
  for (;;) {
    showEditCursor(d);
    CanvasInput::Event ev = in.next();
    int picked = 0;
    if (ev.isMouse) {
      setEditCursorTo(d, ev.mouse.column, ev.mouse.row);
      if (ev.mouse.events & mouse_events::RightReleased) return 0;
      // A pick waits for the release, so the left button is up again when the caller goes on.
      if (ev.mouse.events & mouse_events::LeftReleased) picked = objectAt(d, e.cursorX, e.cursorY);
    } else {
      uint8_t ch = keys::charOf(ev.key);
      if (ch == keys::EscChar) return 0;
      int col = e.cursorX, row = e.cursorY;
      if (applyMoveKey(ev.key, col, row, cols, lines)) setEditCursorTo(d, col, row);
      else if (ch == keys::EnterChar) picked = objectAt(d, e.cursorX, e.cursorY);
    }
    // A miss leaves the loop running; 0 is free to mean no object because table entries count from
    // 1.
    if (picked != 0) return picked;
  }
}
