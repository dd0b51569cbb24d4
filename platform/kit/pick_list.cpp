#include "platform/kit/pick_list.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/kit/kit.h"
#include "platform/kit/mouse_shown.h"
#include "platform/platform.h"

namespace kit {

PickList::PickList(Kit& kit, std::vector<std::string> i, PickListColours c)
    : items(std::move(i)), colours(c), kit_(kit) {}

void PickList::setMark(int index, bool on) {
  if (index < 1 || index > static_cast<int>(items.size())) return;
  if (marks_.size() < items.size()) marks_.resize(items.size(), false);
  marks_[static_cast<size_t>(index - 1)] = on;
}

bool PickList::isMarked(int index) const {
  return index >= 1 && static_cast<size_t>(index) <= marks_.size() && index <= static_cast<int>(items.size()) &&
         marks_[static_cast<size_t>(index - 1)];
}

int PickList::markedCount() const { return static_cast<int>(markedItems().size()); }

std::vector<int> PickList::markedItems() const {
  std::vector<int> out;
  for (int i = 1; i <= static_cast<int>(items.size()); ++i)
    if (isMarked(i)) out.push_back(i);
  return out;
}

void PickList::clearMarks() { marks_.assign(items.size(), false); }

int PickList::run(int left, int topRow, int right, int bottom) {
  Platform& p = kit_.platform();
  Screen& s = p.screen;
  const int n = static_cast<int>(items.size());
  if (n == 0) {
    lastKey = keys::EmptyList;
    return 0;
  }
  const int markCols = markingOn ? 1 : 0;
  if (right == 0) {
    int longest = 0;
    for (const std::string& it : items) longest = std::max(longest, static_cast<int>(it.size()));
    int inner = std::max(longest + 2 + markCols, static_cast<int>(title.size()) + 2);
    right = left + inner + 1;
    // Too wide for where it was asked: moved left rather than cut.
    if (right > s.columns()) {
      left = std::max(1, left - (right - s.columns()));
      right = s.columns();
    }
  }
  right = std::min(right, s.columns());
  left = std::max(1, std::min(left, right - 2));
  bottom = std::min(bottom, s.lines());
  int rows = bottom - topRow - 1;
  if (shrinkToFit && n <= rows) {
    bottom = topRow + n + 1;
    rows = n;
  }
  if (rows < 1) {
    lastKey = keys::EmptyList;
    return 0;
  }

  WindowSpec shape;
  shape.left = left;
  shape.top = topRow;
  shape.right = right;
  shape.bottom = bottom;
  shape.windowAttr = colours.window;
  shape.frameAttr = colours.window;
  shape.headerAttr = titleAttr.value_or(colours.window);
  shape.header = title;
  WindowHandle win = kit_.openWindow(shape);
  if (!win->shown()) {
    lastKey = keys::EmptyList;
    return 0;
  }
  MouseShown mouse(p.mouse);
  const uint8_t cursorStart = s.cursorStart(), cursorEnd = s.cursorEnd();
  s.setCursorShape(0x20, 0);

  const int inner = win->interiorWidth();
  const bool bar = scrollBarOn && n > rows && rows >= 3;
  current = std::clamp(current, 1, n);
  top = std::clamp(top, 1, std::max(1, n - rows + 1));
  if (current < top) top = current;
  if (current >= top + rows) top = current - rows + 1;

  auto drawRow = [&](int k) {
    int i = top + k - 1;
    std::string line(static_cast<size_t>(inner), ' ');
    if (i <= n) {
      bool marked = markingOn && isMarked(i);
      if (marked && markCols) line[1] = static_cast<char>(markChar);
      const std::string& t = items[static_cast<size_t>(i - 1)];
      for (size_t c = 0; c < t.size() && 1 + markCols + c < line.size(); ++c) line[1 + markCols + c] = t[c];
      uint8_t attr = i == current ? (marked ? colours.currentMarked : colours.current)
                                  : (marked ? colours.marked : colours.item);
      win->writeText(k, 1, line, attr);
    } else {
      win->writeText(k, 1, line, colours.window);
    }
  };
  auto drawBar = [&] {
    if (!bar) return;
    const int first = topRow + 1, last = bottom - 1;
    s.put(first, right, 0x18, colours.window);
    s.put(last, right, 0x19, colours.window);
    for (int r = first + 1; r < last; ++r) s.put(r, right, 0xB0, colours.window);
    const int h = last - first - 1;
    int thumb = n <= 1 ? 1 : 1 + (current - 1) * (h - 1) / (n - 1);
    s.put(first + thumb, right, 0xB2, colours.window);
  };
  auto drawAll = [&] {
    for (int k = 1; k <= rows; ++k) drawRow(k);
    drawBar();
  };
  auto moveTo = [&](int i) {
    current = std::clamp(i, 1, n);
    if (current < top) top = current;
    if (current >= top + rows) top = current - rows + 1;
  };

  int result = 0;
  for (;;) {
    drawAll();
    uint16_t key = p.readKeyOrButton();
    if (keyFilter && keyFilter(key)) {
      result = current;
      lastKey = key;
      break;
    }
    lastKey = key;
    const uint8_t ch = keys::charOf(key);
    if (ch == keys::EnterChar) { result = current; break; }
    if (ch == keys::EscChar || key == keys::MouseRight) break;
    switch (key) {
      case keys::Down: moveTo(current + 1); continue;
      case keys::Up: moveTo(current - 1); continue;
      case keys::PgDn:
        if (current < n) {
          int offset = current - top;
          top = std::min(top + rows, std::max(1, n - rows + 1));
          current = std::min(n, top + offset);
        }
        continue;
      case keys::PgUp:
        if (current > 1) {
          int offset = current - top;
          top = std::max(1, top - rows);
          current = std::max(1, top + offset);
        }
        continue;
      case keys::Home: moveTo(1); continue;
      case keys::End: moveTo(n); continue;
      default: break;
    }
    if (markingOn && (key == keys::F2 || key == keys::F3)) {
      setMark(current, !isMarked(current));
      moveTo(key == keys::F2 ? current + 1 : current - 1);
      continue;
    }
    if (key == keys::MouseLeft) {
      int r = p.mouse.row(), c = p.mouse.column();
      if (bar && c == right && r > topRow && r < bottom) {
        if (r == topRow + 1)
          moveTo(current - 1);
        else if (r == bottom - 1)
          moveTo(current + 1);
        else
          moveTo(1 + (r - topRow - 2) * (n - 1) / std::max(1, rows - 3));
        continue;
      }
      if (r > topRow && r < bottom && c > left && c < right) {
        int i = top + (r - topRow) - 1;
        if (i <= n) {
          current = i;
          result = i;
          break;
        }
      }
      continue;
    }
  }
  s.setCursorShape(cursorStart, cursorEnd);
  return result;
}

}  // namespace kit
