#include "designer/pick_list.h"

#include <algorithm>

#include "common/text_helpers.h"
#include "designer/services.h"
#include "platform/keys.h"
#include "platform/kit/colours.h"
#include "platform/kit/mark_bits.h"
#include "platform/platform.h"

namespace {

struct Margins {
  int l, r, t;
};
Margins marginsOf(const PickListState& p) {
  return p.borderedStyle ? Margins{1, 2, 2} : Margins{1, 1, 0};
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

uint8_t colourOf(const Designer& d, int item, bool current) {
  return kit::listRowColour(coloursOf(d), d.pick.markingOn && isMarked(d, item), current);
}

constexpr char kMarkChar = '\xFB';  // a check mark in front of a marked item

std::string itemTextOf(Designer& d, int item, int width) {
  std::string t = d.pick.itemText ? d.pick.itemText(item) : std::string();
  if (t.size() > 50) t.resize(50);
  if (d.pick.markingOn) t = (isMarked(d, item) ? std::string(1, kMarkChar) : std::string(" ")) + t;
  t = padChar(t, ' ', width);
  t.resize(static_cast<size_t>(std::max(0, width)));
  return t;
}

// The thumb's row on the scroll bar (1..scrollBarHeight).
int thumbRow(const PickListState& p) {
  const int h = p.scrollBarHeight;
  if (p.pickCount <= 1 || p.pickCurrent == 1) return 1;
  if (p.pickCurrent == p.pickCount) return h;
  return static_cast<uint16_t>(static_cast<uint16_t>(h * p.pickCurrent) / p.pickCount + 1);
}

int visibleCount(const PickListState& p) {
  return p.pickCount == 0 ? p.visibleRows : std::min<int>(p.visibleRows, p.pickCount);
}

}  // namespace

void setMark(Designer& d, bool on, int item) {
  if (d.pick.markBits) kit::setMarkBit(*d.pick.markBits, item, on);
}

bool isMarked(const Designer& d, int item) {
  return d.pick.markBits && kit::markBit(*d.pick.markBits, item);
}

void drawScrollBar(Designer& d, int /*x1*/, int y1, int x2, int /*y2*/) {
  PickListState& p = d.pick;
  Margins m = marginsOf(p);
  int h = p.scrollBarHeight;
  int col = x2 - 1;
  uint8_t attr = coloursOf(d).window;
  for (int r = 1; r <= h; ++r) d.kit.fastWrite(y1 + m.t + r, col, "\xB0", attr);
  if (p.pickCount == 0) return;  // the thumb's place stays as it was
  // The thumb tells which way the list goes on: down at the top, up at the bottom, both
  // between; one item alone, the sideways arrow.
  char ch;
  if (p.pickCount == 1) ch = '\x1D';
  else ch = p.pickCurrent == 1 ? '\x19' : (p.pickCurrent == p.pickCount ? '\x18' : '\x12');
  d.kit.fastWrite(y1 + m.t + thumbRow(p), col, std::string(1, ch), attr);
}

void drawList(Designer& d, int x1, int y1, int x2, int& y2, bool forward, bool full) {
  PickListState& p = d.pick;
  Margins m = marginsOf(p);
  int width = x2 - x1 - m.r;
  if (full) {
    if (p.listWindowPending) {
      // The first text asked for may build the list (the menu list does).
      if (p.itemText) p.itemText(p.pickTop);
      if (p.pickCount == 0) return;
      if (p.shrinkToFit && p.pickCount <= p.visibleRows) {
        y2 = y1 + m.t + p.pickCount + 1;
        p.visibleRows = static_cast<uint8_t>(p.pickCount);
      }
      kit::PickListColours c = coloursOf(d);
      kit::WindowSpec shape;
      shape.left = x1;
      shape.top = y1;
      shape.right = x2;
      shape.bottom = y2;
      shape.windowAttr = shape.frameAttr = shape.headerAttr = c.window;
      p.window = d.kit.openWindow(shape);
      if (!p.window->shown()) return;
      if (p.drawExtras) p.drawExtras(x1, y1, x2, y2);
      p.scrollBarHeight = p.borderedStyle ? y2 - y1 - 3 : y2 - y1 - 1;
      p.listWindowPending = false;
    }
    int n = visibleCount(p);
    for (int k = 1; k <= n; ++k) {
      int item = p.pickTop + k - 1;
      if (item > p.pickCount) break;
      bool current = item == p.pickCurrent;
      d.kit.fastWrite(y1 + k + m.t, x1 + m.l, itemTextOf(d, item, width),
                      colourOf(d, item, current));
    }
  } else {
    int n = visibleCount(p);
    if (forward) {
      for (int k = 2; k <= n; ++k) {
        std::string moved = d.kit.readText(y1 + k + m.t, x1 + m.l, width);
        int item = p.pickTop + k - 2;
        d.kit.fastWrite(y1 + k - 1 + m.t, x1 + m.l, moved, colourOf(d, item, false));
      }
      int item = p.pickTop + n - 1;
      d.kit.fastWrite(y1 + n + m.t, x1 + m.l, itemTextOf(d, item, width), colourOf(d, item, true));
    } else {
      for (int k = n - 1; k >= 1; --k) {
        std::string moved = d.kit.readText(y1 + k + m.t, x1 + m.l, width);
        int item = p.pickTop + k;
        d.kit.fastWrite(y1 + k + 1 + m.t, x1 + m.l, moved, colourOf(d, item, false));
      }
      int item = p.pickTop;
      d.kit.fastWrite(y1 + 1 + m.t, x1 + m.l, itemTextOf(d, item, width), colourOf(d, item, true));
    }
  }
  p.highlighted = p.pickCurrent;
  if (p.scrollBarOn) drawScrollBar(d, x1, y1, x2, y2);
}

namespace {
// One item's row again (its mark changed), if it is in view.
void redrawItem(Designer& d, int x1, int y1, int x2, int item) {
  PickListState& p = d.pick;
  if (item < p.pickTop || item >= p.pickTop + p.visibleRows) return;
  Margins m = marginsOf(p);
  d.kit.fastWrite(y1 + m.t + (item - p.pickTop + 1), x1 + m.l, itemTextOf(d, item, x2 - x1 - m.r),
                  colourOf(d, item, item == p.highlighted));
}

// Makes `item` current with the least scrolling, and draws the list.
void showItem(Designer& d, int x1, int y1, int x2, int y2, int item) {
  PickListState& p = d.pick;
  item = std::clamp(item, 1, static_cast<int>(p.pickCount));
  p.pickCurrent = static_cast<uint16_t>(item);
  if (item < p.pickTop) p.pickTop = static_cast<uint16_t>(item);
  if (item >= p.pickTop + p.visibleRows)
    p.pickTop = static_cast<uint16_t>(item - p.visibleRows + 1);
  drawList(d, x1, y1, x2, y2, true, true);
}
}  // namespace

void moveHighlight(Designer& d, int x1, int y1, int x2, int y2) {
  PickListState& p = d.pick;
  Margins m = marginsOf(p);
  int width = x2 - x1 - m.r;
  auto rowOf = [&](int item) { return y1 + m.t + (item - p.pickTop + 1); };
  if (p.highlighted >= p.pickTop && p.highlighted < p.pickTop + p.visibleRows)
    d.kit.changeAttr(rowOf(p.highlighted), x1 + m.l, width, colourOf(d, p.highlighted, false));
  d.kit.changeAttr(rowOf(p.pickCurrent), x1 + m.l, width, colourOf(d, p.pickCurrent, true));
  p.highlighted = p.pickCurrent;
  if (p.scrollBarOn) drawScrollBar(d, x1, y1, x2, y2);
}

namespace {
// While the left button stays down the thumb follows the mouse: its row on the bar names the
// part of the list to show.
void dragThumb(Designer& d, int x1, int y1, int x2, int y2) {
  PickListState& p = d.pick;
  Platform& pl = d.platform;
  const int barTop = y1 + marginsOf(p).t + 1, h = p.scrollBarHeight;
  int lastRow = pl.mouse.row();
  while (pl.mouse.buttons() & 1) {
    pl.pump(20);
    while (pl.keyboard.hasQueued()) pl.keyboard.takeQueued();
    const int r = pl.mouse.row();
    if (r == lastRow) continue;
    lastRow = r;
    const int k = std::clamp(r - barTop + 1, 1, h);
    int item = k == 1 ? 1 : k == h ? p.pickCount : (k - 1) * p.pickCount / h + 1;
    showItem(d, x1, y1, x2, y2, item);
  }
  pl.mouse.clearClicks();
}

// A key or a finished click; a press on the scroll bar's thumb drags it meanwhile.
uint16_t readInput(Designer& d, int x1, int y1, int x2, int y2) {
  PickListState& p = d.pick;
  Platform& pl = d.platform;
  for (;;) {
    if (pl.keyboard.hasQueued()) return pl.keyboard.takeQueued();
    if (pl.mouse.clickPending()) return pl.mouse.takeClick();
    const int k = pl.mouse.row() - (y1 + marginsOf(p).t);
    if (p.scrollBarOn && p.pickCount > 0 && (pl.mouse.buttons() & 1) &&
        pl.mouse.column() == x2 - 1 && k == thumbRow(p)) {
      dragThumb(d, x1, y1, x2, y2);
      continue;
    }
    pl.pump(-1);
  }
}
}  // namespace

namespace {

// The list's window, for the steps the keys take.
struct ListBox {
  Designer& d;
  int x1, y1, x2, y2;
};

// F2 and F3 with marking on: the highlighted item's mark flips.
void flipMark(ListBox& b) {
  PickListState& p = b.d.pick;
  bool was = isMarked(b.d, p.pickCurrent);
  setMark(b.d, !was, p.pickCurrent);
  p.markedCount += was ? -1 : 1;
  redrawItem(b.d, b.x1, b.y1, b.x2, p.pickCurrent);
}

// Down (and F2): one item on, scrolling the rows up by one at the bottom of the window.
void stepDown(ListBox& b, bool marking) {
  PickListState& p = b.d.pick;
  if (marking) flipMark(b);
  if (p.pickCurrent < p.pickCount) {
    const bool scrolls = p.pickCurrent >= p.pickTop + p.visibleRows - 1;
    ++p.pickCurrent;
    if (!scrolls) {
      moveHighlight(b.d, b.x1, b.y1, b.x2, b.y2);
    } else {
      ++p.pickTop;
      drawList(b.d, b.x1, b.y1, b.x2, b.y2, true, false);
    }
  } else if (marking) {
    moveHighlight(b.d, b.x1, b.y1, b.x2, b.y2);
  }
}

// Up (and F3): one item back, scrolling the rows down by one at the top of the window.
void stepUp(ListBox& b, bool marking) {
  PickListState& p = b.d.pick;
  if (marking) flipMark(b);
  if (p.pickCurrent > 1) {
    const bool scrolls = p.pickCurrent <= p.pickTop;
    --p.pickCurrent;
    if (!scrolls) {
      moveHighlight(b.d, b.x1, b.y1, b.x2, b.y2);
    } else {
      --p.pickTop;
      drawList(b.d, b.x1, b.y1, b.x2, b.y2, false, false);
    }
  } else if (marking) {
    moveHighlight(b.d, b.x1, b.y1, b.x2, b.y2);
  }
}

// PgUp, PgDn, Home and End: the window's rows keep the highlight's offset where they can.
// False for any other key.
bool turnPage(ListBox& b, uint16_t key) {
  PickListState& p = b.d.pick;
  bool moved = false;
  if (key == keys::PgUp) {
    if (p.pickTop > 1 && p.pickCurrent != 1) {
      int o = p.pickCurrent - p.pickTop;
      if (p.visibleRows < p.pickTop) {
        p.pickTop = static_cast<uint16_t>(p.pickTop - p.visibleRows);
        p.pickCurrent = static_cast<uint16_t>(p.pickCurrent - p.visibleRows);
      } else {
        p.pickTop = 1;
        p.pickCurrent = static_cast<uint16_t>(o + 1);
      }
      moved = true;
    }
  } else if (key == keys::PgDn) {
    if (p.pickTop < p.pickCount &&
        p.pickCurrent<p.pickCount&& static_cast<int>(p.pickCount) - p.visibleRows> p.pickTop) {
      int o = p.pickCurrent - p.pickTop;
      int top = p.pickTop + p.visibleRows;
      int last = p.pickCount - p.visibleRows;
      if (top >= last) top = last;
      p.pickTop = static_cast<uint16_t>(top);
      p.pickCurrent = static_cast<uint16_t>(o + top);
      moved = true;
    }
  } else if (key == keys::End) {
    if (p.pickTop < p.pickCount && p.pickCurrent < p.pickCount) {
      p.pickTop =
          static_cast<uint16_t>(p.visibleRows < p.pickCount ? p.pickCount - p.visibleRows + 1 : 1);
      p.pickCurrent = p.pickCount;
      moved = true;
    }
  } else if (key == keys::Home) {
    if (p.pickCurrent > 1) {
      p.pickTop = 1;
      p.pickCurrent = 1;
      moved = true;
    }
  } else {
    return false;
  }
  if (moved) drawList(b.d, b.x1, b.y1, b.x2, b.y2, true, true);
  return true;
}

// A left click. On the scroll bar above or below the thumb it turns a page (true: the list
// goes on); on an item row it makes that item current, for the pick the click ends with.
bool clickScrolls(ListBox& b) {
  PickListState& p = b.d.pick;
  const Margins m = marginsOf(p);
  int row = b.d.platform.mouse.row(), col = b.d.platform.mouse.column();
  int k = row - (b.y1 + m.t);
  int item = p.pickTop + k - 1;
  if (p.scrollBarOn && col == b.x2 - 1 && k >= 1 && k <= p.scrollBarHeight && p.pickCount > 0) {
    int thumb = thumbRow(p);
    if (k < thumb) showItem(b.d, b.x1, b.y1, b.x2, b.y2, p.pickCurrent - p.visibleRows);
    else if (k > thumb) showItem(b.d, b.x1, b.y1, b.x2, b.y2, p.pickCurrent + p.visibleRows);
    return true;
  }
  if (col > b.x1 && col < b.x2 && k >= 1 && k <= p.visibleRows && item >= 1 && item <= p.pickCount)
    p.pickCurrent = static_cast<uint16_t>(item);
  return false;
}

}  // namespace

bool pickList(Designer& d, int x1, int y1, int x2, int y2, int startItem, uint16_t& key) {
  PickListState& p = d.pick;
  p.pickCurrent = static_cast<uint16_t>(startItem);
  p.pickTop = 1;
  p.highlighted = 0;
  drawList(d, x1, y1, x2, y2, true, true);
  if (p.pickCount == 0) {
    key = keys::EmptyList;
    p.window.reset();
    return false;
  }
  ListBox box{d, x1, y1, x2, y2};
  d.platform.mouse.show();
  bool stop = false;
  for (;;) {
    key = readInput(d, x1, y1, x2, y2);
    if (d.kit.helpKey(key)) continue;  // F1: the help about the list's place
    if (key == keys::F2 || key == keys::Down) {
      stepDown(box, key == keys::F2 && p.markingOn);
    } else if (key == keys::F3 || key == keys::Up) {
      stepUp(box, key == keys::F3 && p.markingOn);
    } else if (turnPage(box, key)) {
    } else if (key == keys::AltF8 && p.deleteOn) {
      if (p.deleteItem) p.deleteItem(p.pickCurrent);
      p.markedCount -= 1;
      drawList(d, x1, y1, x2, y2, true, true);
    } else if (key == keys::MouseLeft) {
      if (clickScrolls(box)) continue;
    }
    if (p.keyHook) stop = p.keyHook(key);
    uint8_t ch = keys::charOf(key);
    if (ch == keys::EscChar || ch == keys::EnterChar || key == keys::MouseLeft ||
        key == keys::MouseRight || stop)
      break;
  }
  d.platform.mouse.hide();
  p.window.reset();
  uint8_t ch = keys::charOf(key);
  return !(ch == keys::EscChar || key == keys::EmptyList || key == keys::MouseRight);
}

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
