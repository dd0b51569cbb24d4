#include "designer/pick_list.h"

#include <string>

#include "common/text_helpers.h"
#include "designer/services.h"
#include "platform/keys.h"
#include "platform/kit/colours.h"
#include "platform/kit/mark_bits.h"
#include "platform/kit/pick_list_engine.h"
#include "platform/platform.h"

namespace {

constexpr uint8_t kMarkChar = 0xFB;  // a check mark in front of a marked item
constexpr size_t kTextLimit = 50;

// Blank rows between the top frame line and the first item.
int topMargin(const PickListState& p) {
  return p.borderedStyle ? 2 : 0;
}

// Without colour (NO_COLOR, a monochrome terminal) the current row is reverse video and
// every other row plain; the marks show as a character.
kit::PickListColours coloursOf(const Designer& d) {
  if (d.platform.screen.monochrome()) {
    using namespace kit::colours;
    return kit::PickListColours{kDosText, kDosText, kDosText, kReverse, kDosText, kReverse};
  }
  return listColours(d, d.settings.monoColours);
}

// The caller's items as the engine reads them: texts cut at 50 characters, marks in the
// caller's bits with markedCount kept beside them, deletion through deleteItem.
class CallerItems final : public kit::PickListItems {
 public:
  explicit CallerItems(Designer& d) : d_(d) {}
  int count() const override { return d_.pick.pickCount; }
  std::string text(int item) const override {
    std::string t = d_.pick.itemText ? d_.pick.itemText(item) : std::string();
    if (t.size() > kTextLimit) t.resize(kTextLimit);
    return t;
  }
  bool marked(int item) const override { return isMarked(d_, item); }
  void setMarked(int item, bool on) override {
    setMark(d_, on, item);
    d_.pick.markedCount += on ? 1 : -1;
  }
  void remove(int item) override {
    if (d_.pick.deleteItem) d_.pick.deleteItem(item);
    d_.pick.markedCount -= 1;
  }

 private:
  Designer& d_;
};

// Where this list differs from the kit's: the bar inside the frame with a thumb that drags,
// F2 and F3 moving even without marks, PgDn stopping a row short of the end, Alt+F8, a click
// anywhere ending the pick, the text right at the frame.
kit::PickListOptions optionsOf(const PickListState& p) {
  kit::PickListOptions o;
  o.marking = p.markingOn;
  o.markKeysMove = true;
  o.deleting = p.deleteOn;
  o.scrollBar = p.scrollBarOn ? kit::ScrollBarStyle::InsideFrame : kit::ScrollBarStyle::None;
  o.thumbDrags = true;
  o.pageDownShowsLast = false;
  o.clickOffItemsPicks = true;
  o.markChar = kMarkChar;
  o.indent = 0;
  o.topGap = topMargin(p);
  o.rightGap = p.borderedStyle ? 1 : 0;
  return o;
}

// The list whose window stands at (x1, y1) to x2: visibleRows rows of items under the top
// margin, a bar scrollBarHeight rows high.
struct CallerList {
  CallerList(Designer& d, int x1, int y1, int x2)
      : items(d),
        engine(d.kit, items, optionsOf(d.pick), coloursOf(d),
               kit::PickListFrame{x1, y1, x2, y1 + topMargin(d.pick) + d.pick.scrollBarHeight + 1,
                                  d.pick.visibleRows},
               d.pick.pickCurrent, d.pick.pickTop) {}
  CallerItems items;
  kit::PickListEngine engine;
};

// The first full drawing: the first text asked for may build the list (the menu list does),
// a short list shrinks the window to its items, and the window opens. False when there is
// nothing to show or no room for it.
bool openListWindow(Designer& d, int x1, int y1, int x2, int& y2) {
  PickListState& p = d.pick;
  if (p.itemText) p.itemText(p.pickTop);
  if (p.pickCount == 0) return false;
  const int t = topMargin(p);
  if (p.shrinkToFit && p.pickCount <= p.visibleRows) {
    y2 = y1 + t + p.pickCount + 1;
    p.visibleRows = static_cast<uint8_t>(p.pickCount);
  }
  p.window = d.kit.openWindow(windowShape(coloursOf(d).window, x1, y1, x2, y2));
  if (!p.window->shown()) return false;
  if (p.drawExtras) p.drawExtras(x1, y1, x2, y2);
  p.scrollBarHeight = y2 - y1 - 1 - t;
  p.listWindowPending = false;
  return true;
}

}  // namespace

void setMark(Designer& d, bool on, int item) {
  if (d.pick.markBits) kit::setMarkBit(*d.pick.markBits, item, on);
}

bool isMarked(const Designer& d, int item) {
  return d.pick.markBits && kit::markBit(*d.pick.markBits, item);
}

void drawScrollBar(Designer& d, int x1, int y1, int x2) {
  CallerList(d, x1, y1, x2).engine.drawScrollBar();
}

void drawList(Designer& d, int x1, int y1, int x2, int& y2, bool full) {
  if (full && d.pick.listWindowPending && !openListWindow(d, x1, y1, x2, y2)) return;
  CallerList(d, x1, y1, x2).engine.draw();
}

bool pickList(Designer& d, int x1, int y1, int x2, int y2, int startItem, uint16_t& key) {
  PickListState& p = d.pick;
  p.pickCurrent = startItem;
  p.pickTop = 1;
  drawList(d, x1, y1, x2, y2, true);
  // Nothing to pick, or no window to pick it in.
  if (p.pickCount == 0 || p.visibleRows == 0 || !p.window || !p.window->shown()) {
    key = keys::EmptyList;
    p.window.reset();
    return false;
  }
  d.platform.mouse.show();
  CallerList list(d, x1, y1, x2);
  list.engine.keyHook = p.keyHook;
  const bool picked = list.engine.run();
  key = list.engine.lastKey;
  d.platform.mouse.hide();
  p.window.reset();
  return picked;
}

// While the window is pending, a call collects the numbers of the current screen's menus into
// menuList and sets pickCount, which drawList relies on before it tests the count. Afterwards n is
// only looked up: if menus 2 and 4 are on the screen, n = 2 gives "4" padded to three characters.
// An n outside the list gives an empty text.
std::string menuListItemText(Designer& d, int n) {
  PickListState& p = d.pick;
  if (p.listWindowPending) {
    p.pickCount = 0;
    for (int m = 1; m <= d.layout.menuCount && m <= kMaxMenus; ++m) {
      if (d.layout.menuScreen[m] == d.edit.currentScreen) {
        ++p.pickCount;
        p.menuList[p.pickCount] = static_cast<uint8_t>(m);
      }
    }
  }
  if (n >= 1 && n <= p.pickCount) return padRight(std::to_string(p.menuList[n]), 3);
  return "";
}

void cursorUnderline(Designer& d) {
  d.platform.screen.setCursorShape(6, 7);
}
void cursorTall(Designer& d) {
  d.platform.screen.setCursorShape(3, 10);
}

// An Alt combination carries character 0, so the letter is found by its scan code: 0x1E00 gives
// 'a', while 0x1E61 already holds a character and is refused. letter is left untouched when the
// answer is false.
bool altLetter(uint16_t key, char& letter, bool enabled) {
  if (!enabled || keys::charOf(key) != 0) return false;
  uint8_t scan = keys::scanOf(key);
  for (char c = 'A'; c <= 'Z'; ++c) {
    if (keys::letterScanCode(c) == scan) {
      letter = static_cast<char>(c - 'A' + 'a');
      return true;
    }
  }
  return false;
}
