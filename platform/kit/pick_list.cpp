/*
 * Runs a pick list in a window of its own and keeps its marks. run() fits the frame to items and
 * screen, opens the window, and gives the engine an adapter through which it reads the items and
 * reads or sets the marks. Item numbers are 1-based throughout; only vector and bit access
 * subtract one.
 */
#include "platform/kit/pick_list.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/kit/kit.h"
#include "platform/kit/mark_bits.h"
#include "platform/kit/mouse_shown.h"
#include "platform/kit/pick_list_engine.h"
#include "platform/platform.h"

namespace kit {

namespace {

// The list's own items and marks, as the engine reads them.
class OwnItems final : public PickListItems {
 public:
  explicit OwnItems(PickList& list) : list_(list) {}
  int count() const override { return static_cast<int>(list_.items.size()); }
  // Does not check the range: item must be from 1 to count().
  std::string text(int item) const override { return list_.items[static_cast<size_t>(item - 1)]; }
  bool marked(int item) const override { return list_.isMarked(item); }
  void setMarked(int item, bool on) override { list_.setMark(item, on); }

 private:
  PickList& list_;
};

// right 0 asks for a frame wide enough for the longest item and the title; one too wide for
// where it was asked moves left rather than being cut. Then the frame is fitted to the screen
// and, with shrinkToFit, to the items.
PickListFrame fitFrame(const PickList& list, const Screen& s, int left, int top, int right,
                       int bottom) {
  const int n = static_cast<int>(list.items.size());
  const int markCols = list.markingOn ? 1 : 0;
  if (right == 0) {
    int longest = 0;
    for (const std::string& it : list.items)
      longest = std::max(longest, static_cast<int>(it.size()));
    // A longest item of 10 without marks gives inner 12, so from left 5 the right edge is 18. From
    // left 70 it would be 83 on 80 columns, and the frame moves to 67 to 80.
    int inner = std::max(longest + 2 + markCols, static_cast<int>(list.title.size()) + 2);
    right = left + inner + 1;
    if (right > s.columns()) {
      left = std::max(1, left - (right - s.columns()));
      right = s.columns();
    }
  }
  PickListFrame f;
  f.right = std::min(right, s.columns());
  // Keeps at least one column between the two frame sides where the screen allows it.
  f.left = std::max(1, std::min(left, f.right - 2));
  f.top = top;
  f.bottom = std::min(bottom, s.lines());
  f.rows = f.bottom - f.top - 1;
  // Top 5 and bottom 15 leave 9 rows; 4 items pull the bottom up to 10.
  if (list.shrinkToFit && n <= f.rows) {
    f.bottom = f.top + n + 1;
    f.rows = n;
  }
  return f;
}

}  // namespace

PickList::PickList(Kit& kit, std::vector<std::string> i, PickListColours c)
    : items(std::move(i)), colours(c), kit_(kit) {}

void PickList::setMark(int index, bool on) {
  // Ignoring other indices keeps the bits from growing past the list.
  if (index < 1 || index > static_cast<int>(items.size())) return;
  setMarkBit(marks_, index - 1, on);
}

bool PickList::isMarked(int index) const {
  // The check against items hides marks left over from a longer list; they are not erased.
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
  // Each early return below leaves this value in place; otherwise the engine's last key replaces
  // it.
  lastKey = keys::EmptyList;
  if (items.empty()) return 0;
  const PickListFrame f = fitFrame(*this, s, left, topRow, right, bottom);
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

  PickListOptions options;
  options.marking = markingOn;
  options.markChar = markChar;
  options.scrollBar = scrollBarOn ? ScrollBarStyle::OnFrame : ScrollBarStyle::None;
  // Declared before the engine that uses it, so it is destroyed after it.
  OwnItems own(*this);
  PickListEngine engine(kit_, own, options, colours, f, current, top);
  engine.keyFilter = keyFilter;
  const bool picked = engine.run();
  lastKey = engine.lastKey;
  s.setCursorShape(cursorStart, cursorEnd);
  return picked ? current : 0;
}

}  // namespace kit
