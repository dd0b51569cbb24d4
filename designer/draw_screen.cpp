/*
 * Shows the boxes, titles and fields of the current screen in frameless windows whose handles sit
 * in the layout. drawScreen first checks every object with the fits tests, then opens boxes,
 * titles and fields in that order, so that later ones lie over earlier ones; clearScreenObjects
 * closes them in reverse. The functions for single objects drop the old windows before they check,
 * so a false result leaves that object off the screen. outsideReport repeats the checks of
 * drawScreen to tell the user what stands in the way.
 */
#include "designer/draw_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/text_helpers.h"
#include "designer/field_template.h"
#include "platform/platform.h"

namespace {

// Coordinates are 1-based and both ends belong to the rectangle. An object whose place was zeroed
// fails on left >= 1, and one with right before left fails as empty.
bool rectFits(const Designer& d, int left, int top, int right, int bottom) {
  return left >= 1 && top >= 1 && right <= d.display.screenColumns &&
         bottom <= d.display.screenLines && left <= right && top <= bottom;
}

kit::WindowHandle openPlain(Designer& d, int left, int top, int right, int bottom, uint8_t attr) {
  kit::WindowSpec shape;
  shape.left = left;
  shape.top = top;
  shape.right = right;
  shape.bottom = bottom;
  shape.framed = false;
  shape.shadow = false;
  shape.clear = true;
  shape.windowAttr = shape.frameAttr = shape.headerAttr = attr;
  return d.kit.openWindow(shape);
}

// A data area of no width has its right edge just before its left, such as left 20 and right 19.
// It is a valid state that gets no window, not an error.
bool dataAreaEmpty(const LayoutItem& it) {
  return it.right + 1 == it.left && it.top >= 1;
}

}  // namespace

// An empty data area only has to start on a row of the screen, because rectFits would turn it down
// for its width. The prompt needs a real rectangle even when its text is blank.
bool fieldFits(const Designer& d, int f) {
  const LayoutItem& data = d.layout.items[Layout::dataItem(f)];
  const LayoutItem& prompt = d.layout.items[Layout::promptItem(f)];
  bool dataOk = dataAreaEmpty(data) ? (data.top <= d.display.screenLines)
                                    : rectFits(d, data.left, data.top, data.right, data.bottom);
  return dataOk && rectFits(d, prompt.left, prompt.top, prompt.right, prompt.bottom);
}

bool titleFits(const Designer& d, int i) {
  const LayoutTitle& t = d.layout.titles[i];
  return rectFits(d, t.left, t.row, t.right, t.row);
}

// At least two columns and two rows are required. showBoxWindows relies on this: with a width of
// 1, its w - 2 would become a huge size_t.
bool boxFits(const Designer& d, int i) {
  const LayoutBox& b = d.layout.boxes[i];
  return rectFits(d, b.left, b.top, b.right, b.bottom) && b.right > b.left && b.bottom > b.top;
}

bool showFieldWindows(Designer& d, int f) {
  LayoutField& field = d.layout.fields[f];
  LayoutItem& data = d.layout.items[Layout::dataItem(f)];
  LayoutItem& prompt = d.layout.items[Layout::promptItem(f)];
  prompt.window.reset();
  data.window.reset();
  if (!fieldFits(d, f)) return false;
  // A field without a prompt of its own is shown under its name.
  std::string text = field.prompt ? field.prompt->str() : field.name.str();
  int pw = prompt.right - prompt.left + 1;
  // A blank prompt gets no window, so prompt.window may be empty although the function returns
  // true.
  if (!trim(text).empty()) {
    prompt.window =
        openPlain(d, prompt.left, prompt.top, prompt.right, prompt.bottom, d.settings.colours[4]);
    std::string shown = padRight(text, pw);
    // Padding fills up a short text and this cuts a long one, so exactly pw characters are
    // written: at width 5, CUSTNO becomes CUSTN.
    shown.resize(static_cast<size_t>(pw));
    prompt.window->writeText(1, 1, shown, d.settings.colours[4]);
  }
  if (!dataAreaEmpty(data)) {
    int dw = data.right - data.left + 1;
    data.window = openPlain(d, data.left, data.top, data.right, data.bottom, d.settings.colours[2]);
    data.window->writeText(1, 1, dataAreaText(d, f, dw), d.settings.colours[2]);
  }
  return true;
}

bool showTitleWindow(Designer& d, int i) {
  LayoutTitle& t = d.layout.titles[i];
  t.window.reset();
  if (!titleFits(d, i)) return false;
  // Menu 0 means a plain title; any other number makes it a menu option with its own colour.
  uint8_t attr = t.menu == 0 ? d.settings.colours[5] : d.settings.colours[8];
  t.window = openPlain(d, t.left, t.row, t.right, t.row, attr);
  std::string text = t.text ? t.text->str() : std::string();
  int w = t.right - t.left + 1;
  std::string shown = padRight(text, w);
  shown.resize(static_cast<size_t>(w));
  t.window->writeText(1, 1, shown, attr);
  return true;
}

// A box is four thin windows, with 1 the top edge, 2 the bottom, 3 the left and 4 the right. No
// window covers the inside, so whatever is shown there stays visible.
bool showBoxWindows(Designer& d, int i) {
  LayoutBox& b = d.layout.boxes[i];
  for (int e = 1; e <= 4; ++e) b.edgeWindows[e].reset();
  if (!boxFits(d, i)) return false;
  const uint8_t a = b.attr;
  int w = b.right - b.left + 1;
  std::string top = "\xDA" + std::string(static_cast<size_t>(w - 2), '\xC4') + "\xBF";
  std::string bottom = "\xC0" + std::string(static_cast<size_t>(w - 2), '\xC4') + "\xD9";
  b.edgeWindows[1] = openPlain(d, b.left, b.top, b.right, b.top, a);
  b.edgeWindows[1]->writeText(1, 1, top, a);
  b.edgeWindows[2] = openPlain(d, b.left, b.bottom, b.right, b.bottom, a);
  b.edgeWindows[2]->writeText(1, 1, bottom, a);
  // The side windows exist only when a row lies between the edges. With top 5 and bottom 6 they
  // would run from row 6 to row 5, so handles 3 and 4 stay empty.
  if (b.bottom - b.top >= 2) {
    b.edgeWindows[3] = openPlain(d, b.left, b.top + 1, b.left, b.bottom - 1, a);
    b.edgeWindows[4] = openPlain(d, b.right, b.top + 1, b.right, b.bottom - 1, a);
    // Rows count from 1 within the side windows: a box from row 5 to row 9 has three, for screen
    // rows 6 to 8.
    for (int r = 1; r <= b.bottom - b.top - 1; ++r) {
      b.edgeWindows[3]->writeText(r, 1, "\xB3", a);
      b.edgeWindows[4]->writeText(r, 1, "\xB3", a);
    }
  }
  return true;
}

// Returns false before the mouse or any window is touched, and editReady then keeps its old value.
// The loops stop at the table size as well as at the count, so a count that is too large cannot
// run past the table.
bool drawScreen(Designer& d) {
  Layout& L = d.layout;
  uint8_t s = d.edit.currentScreen;
  // Everything is checked first, so a screen that cannot be drawn leaves nothing half drawn.
  for (int i = 1; i <= L.boxCount && i <= kMaxBoxes; ++i)
    if (L.boxes[i].screen == s && !boxFits(d, i)) return false;
  for (int i = 1; i <= L.titleCount && i <= kMaxTitles; ++i)
    if (L.titles[i].screen == s && !titleFits(d, i)) return false;
  for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f)
    if (L.fields[f].screen == s && !fieldFits(d, f)) return false;

  // The mouse is hidden while the windows open and comes back only if it was visible before.
  bool mouseShown = d.platform.mouse.visible();
  d.platform.mouse.hide();
  for (int i = 1; i <= L.boxCount && i <= kMaxBoxes; ++i)
    if (L.boxes[i].screen == s) showBoxWindows(d, i);
  for (int i = 1; i <= L.titleCount && i <= kMaxTitles; ++i)
    if (L.titles[i].screen == s) showTitleWindow(d, i);
  for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f)
    if (L.fields[f].screen == s) showFieldWindows(d, f);
  if (mouseShown) d.platform.mouse.show();
  d.edit.editReady = true;
  return true;
}

namespace {

// Where a rectangle leaves the screen, in words.
std::string whereOutside(const Designer& d, int left, int top, int right, int bottom) {
  // The order decides which reason is given: an object both below the screen and past its right
  // edge is reported by its row.
  if (left < 1 || top < 1) return "has no place on the screen";
  if (bottom > d.display.screenLines)
    return "at row " + std::to_string(bottom) + " lies below the screen";
  if (right > d.display.screenColumns)
    return "at column " + std::to_string(right) + " lies past the right edge";
  // Reached by objects within the limits that still fail, such as a box only one column wide.
  return "lies outside the screen";
}

}  // namespace

// Goes through the objects in the order and with the tests of drawScreen, so the result is empty
// exactly when drawScreen would succeed.
std::string outsideReport(const Designer& d) {
  const Layout& L = d.layout;
  const int s = d.edit.currentScreen;
  std::vector<std::string> found;
  for (int i = 1; i <= L.boxCount && i <= kMaxBoxes; ++i) {
    const LayoutBox& b = L.boxes[i];
    if (b.screen == s && !boxFits(d, i))
      found.push_back("a box " + whereOutside(d, b.left, b.top, b.right, b.bottom));
  }
  for (int i = 1; i <= L.titleCount && i <= kMaxTitles; ++i) {
    const LayoutTitle& t = L.titles[i];
    if (t.screen != s || titleFits(d, i)) continue;
    std::string text = t.text ? trim(t.text->view()).substr(0, 12) : std::string();
    found.push_back((t.menu ? "option \"" : "title \"") + text + "\" " +
                    whereOutside(d, t.left, t.row, t.right, t.row));
  }
  for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f) {
    if (L.fields[f].screen != s || fieldFits(d, f)) continue;
    const LayoutItem& a = L.items[Layout::dataItem(f)];
    const LayoutItem& p = L.items[Layout::promptItem(f)];
    // Data area and prompt are joined into one surrounding rectangle, so the row or column named
    // may come from either of them.
    found.push_back(L.fields[f].name.str() + " " +
                    whereOutside(d, std::min(a.left, p.left), std::min(a.top, p.top),
                                 std::max(a.right, p.right), std::max(a.bottom, p.bottom)));
  }
  if (found.empty()) return "";
  std::string text = "Screen " + std::to_string(s) + ": " + found.front();
  // With three objects outside, the first is described and the text ends in ", and 2 more".
  if (found.size() > 1) text += ", and " + std::to_string(found.size() - 1) + " more";
  return text;
}

void paintBackground(Designer& d, uint8_t ch) {
  Screen& sc = d.platform.screen;
  sc.fill(1, 1, sc.lines(), sc.columns(), ch, kCanvasAttr);
}

// Runs over the full tables and not just up to the counts, so a window held by an entry beyond the
// count is closed too.
void clearScreenObjects(Designer& d) {
  Layout& L = d.layout;
  // Top of the stack first: each window then puts back exactly what lay under it.
  for (int f = kMaxFields; f >= 1; --f) {
    L.items[Layout::dataItem(f)].window.reset();
    L.items[Layout::promptItem(f)].window.reset();
  }
  for (int i = kMaxTitles; i >= 1; --i) L.titles[i].window.reset();
  for (int i = kMaxBoxes; i >= 1; --i)
    for (int e = 4; e >= 1; --e) L.boxes[i].edgeWindows[e].reset();
}

void selectField(Designer& d, int f) {
  if (f < 1 || f > kMaxFields) return;
  LayoutItem& data = d.layout.items[Layout::dataItem(f)];
  if (!data.window) {
    // A field that does not fit or has no data area is left without a window, and nothing is
    // raised.
    if (!fieldFits(d, f) || dataAreaEmpty(data)) return;
    int dw = data.right - data.left + 1;
    data.window = openPlain(d, data.left, data.top, data.right, data.bottom, d.settings.colours[2]);
    data.window->writeText(1, 1, dataAreaText(d, f, dw), d.settings.colours[2]);
    return;
  }
  if (!data.window->bringToTop()) data.window->show();
}

void disposeObjectWindow(kit::WindowHandle& window) {
  window.reset();
}
