#include "platform/kit/pick_list.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/kit/kit.h"
#include "platform/kit/mark_bits.h"
#include "platform/kit/mouse_shown.h"
#include "platform/platform.h"

namespace kit {

namespace {

// Where the list stands, frame included, and how many item rows it shows.
struct ListFrame {
  int left = 1, top = 1, right = 1, bottom = 1;
  int rows = 0;
};

// right 0 asks for a frame wide enough for the longest item and the title; one too wide for
// where it was asked moves left rather than being cut. Then the frame is fitted to the screen
// and, with shrinkToFit, to the items.
ListFrame fitFrame(const PickList& list, const Screen& s, int left, int top, int right,
                   int bottom) {
  const int n = static_cast<int>(list.items.size());
  const int markCols = list.markingOn ? 1 : 0;
  if (right == 0) {
    int longest = 0;
    for (const std::string& it : list.items)
      longest = std::max(longest, static_cast<int>(it.size()));
    int inner = std::max(longest + 2 + markCols, static_cast<int>(list.title.size()) + 2);
    right = left + inner + 1;
    if (right > s.columns()) {
      left = std::max(1, left - (right - s.columns()));
      right = s.columns();
    }
  }
  ListFrame f;
  f.right = std::min(right, s.columns());
  f.left = std::max(1, std::min(left, f.right - 2));
  f.top = top;
  f.bottom = std::min(bottom, s.lines());
  f.rows = f.bottom - f.top - 1;
  if (list.shrinkToFit && n <= f.rows) {
    f.bottom = f.top + n + 1;
    f.rows = n;
  }
  return f;
}

// The highlighted item kept in view.
void scrollToCurrent(PickList& list, int rows) {
  if (list.current < list.top) list.top = list.current;
  if (list.current >= list.top + rows) list.top = list.current - rows + 1;
}

void moveTo(PickList& list, int item, int rows) {
  list.current = std::clamp(item, 1, static_cast<int>(list.items.size()));
  scrollToCurrent(list, rows);
}

void drawRow(const PickList& list, const WindowHandle& win, int row) {
  const int n = static_cast<int>(list.items.size());
  const int markCols = list.markingOn ? 1 : 0;
  const int i = list.top + row - 1;
  std::string line(static_cast<size_t>(win->interiorWidth()), ' ');
  if (i > n) {
    win->writeText(row, 1, line, list.colours.window);
    return;
  }
  const bool marked = list.markingOn && list.isMarked(i);
  if (marked && markCols) line[1] = static_cast<char>(list.markChar);
  const std::string& t = list.items[static_cast<size_t>(i - 1)];
  for (size_t c = 0; c < t.size() && 1 + markCols + c < line.size(); ++c)
    line[1 + markCols + c] = t[c];
  win->writeText(row, 1, line, listRowColour(list.colours, marked, i == list.current));
}

// Arrows at both ends of the right frame, the thumb where the highlighted item stands.
void drawScrollBar(const PickList& list, Screen& s, const ListFrame& f) {
  const int n = static_cast<int>(list.items.size());
  const uint8_t attr = list.colours.window;
  const int first = f.top + 1, last = f.bottom - 1;
  s.put(first, f.right, 0x18, attr);
  s.put(last, f.right, 0x19, attr);
  for (int r = first + 1; r < last; ++r) s.put(r, f.right, 0xB0, attr);
  const int h = last - first - 1;
  int thumb = n <= 1 ? 1 : 1 + (list.current - 1) * (h - 1) / (n - 1);
  s.put(first + thumb, f.right, 0xB2, attr);
}

// Up, Down, PgUp, PgDn, Home and End; false for any other key.
bool moveByKey(PickList& list, uint16_t key, int rows) {
  const int n = static_cast<int>(list.items.size());
  switch (key) {
    case keys::Down: moveTo(list, list.current + 1, rows); return true;
    case keys::Up: moveTo(list, list.current - 1, rows); return true;
    case keys::PgDn:
      if (list.current < n) {
        int offset = list.current - list.top;
        list.top = std::min(list.top + rows, std::max(1, n - rows + 1));
        list.current = std::min(n, list.top + offset);
      }
      return true;
    case keys::PgUp:
      if (list.current > 1) {
        int offset = list.current - list.top;
        list.top = std::max(1, list.top - rows);
        list.current = std::max(1, list.top + offset);
      }
      return true;
    case keys::Home: moveTo(list, 1, rows); return true;
    case keys::End: moveTo(list, n, rows); return true;
    default: return false;
  }
}

// A left click: on the scroll bar it scrolls; on an item it picks it (the item is returned);
// anywhere else it does nothing (0).
int clickAt(PickList& list, const ListFrame& f, bool bar, int row, int col) {
  const int n = static_cast<int>(list.items.size());
  if (bar && col == f.right && row > f.top && row < f.bottom) {
    if (row == f.top + 1) moveTo(list, list.current - 1, f.rows);
    else if (row == f.bottom - 1) moveTo(list, list.current + 1, f.rows);
    else moveTo(list, 1 + (row - f.top - 2) * (n - 1) / std::max(1, f.rows - 3), f.rows);
    return 0;
  }
  if (row > f.top && row < f.bottom && col > f.left && col < f.right) {
    int i = list.top + (row - f.top) - 1;
    if (i <= n) {
      list.current = i;
      return i;
    }
  }
  return 0;
}

}  // namespace

PickList::PickList(Kit& kit, std::vector<std::string> i, PickListColours c)
    : items(std::move(i)), colours(c), kit_(kit) {}

void PickList::setMark(int index, bool on) {
  if (index < 1 || index > static_cast<int>(items.size())) return;
  setMarkBit(marks_, index - 1, on);
}

bool PickList::isMarked(int index) const {
  return index >= 1 && index <= static_cast<int>(items.size()) && markBit(marks_, index - 1);
}

int PickList::markedCount() const {
  return static_cast<int>(markedItems().size());
}

std::vector<int> PickList::markedItems() const {
  std::vector<int> out;
  for (int i = 1; i <= static_cast<int>(items.size()); ++i)
    if (isMarked(i)) out.push_back(i);
  return out;
}

void PickList::clearMarks() {
  marks_.clear();
}

int PickList::run(int left, int topRow, int right, int bottom) {
  Platform& p = kit_.platform();
  Screen& s = p.screen;
  const int n = static_cast<int>(items.size());
  lastKey = keys::EmptyList;
  if (n == 0) return 0;
  const ListFrame f = fitFrame(*this, s, left, topRow, right, bottom);
  if (f.rows < 1) return 0;

  WindowSpec shape;
  shape.left = f.left;
  shape.top = f.top;
  shape.right = f.right;
  shape.bottom = f.bottom;
  shape.windowAttr = colours.window;
  shape.frameAttr = colours.window;
  shape.headerAttr = titleAttr.value_or(colours.window);
  shape.header = title;
  WindowHandle win = kit_.openWindow(shape);
  if (!win->shown()) return 0;
  MouseShown mouse(p.mouse);
  const uint8_t cursorStart = s.cursorStart(), cursorEnd = s.cursorEnd();
  s.setCursorShape(0x20, 0);

  const bool bar = scrollBarOn && n > f.rows && f.rows >= 3;
  current = std::clamp(current, 1, n);
  top = std::clamp(top, 1, std::max(1, n - f.rows + 1));
  scrollToCurrent(*this, f.rows);

  int result = 0;
  for (;;) {
    for (int row = 1; row <= f.rows; ++row) drawRow(*this, win, row);
    if (bar) drawScrollBar(*this, s, f);
    uint16_t key = p.readKeyOrButton();
    if (keyFilter && keyFilter(key)) {
      result = current;
      lastKey = key;
      break;
    }
    lastKey = key;
    if (kit_.helpKey(key)) continue;  // F1: help about the place the list stands in
    const uint8_t ch = keys::charOf(key);
    if (ch == keys::EnterChar) {
      result = current;
      break;
    }
    if (ch == keys::EscChar || key == keys::MouseRight) break;
    if (moveByKey(*this, key, f.rows)) continue;
    if (markingOn && (key == keys::F2 || key == keys::F3)) {
      setMark(current, !isMarked(current));
      moveTo(*this, key == keys::F2 ? current + 1 : current - 1, f.rows);
      continue;
    }
    if (key == keys::MouseLeft) {
      result = clickAt(*this, f, bar, p.mouse.row(), p.mouse.column());
      if (result != 0) break;
    }
  }
  s.setCursorShape(cursorStart, cursorEnd);
  return result;
}

}  // namespace kit
