/*
 * Keeps a set of marked fields, titles and boxes of the current screen and moves, aligns, copies
 * or deletes them together. Marks are 1-based indexes into the layout tables, held in sorted lists
 * in the session's group; single toggles and a rectangle band fill them. The commands first prune
 * stale marks and stop when none remain, then change the layout's coordinates or entries directly.
 * showGroup redraws the screen from the layout, paints the marks over it and refreshes the count,
 * so it has to follow a change to either. stepName carries the name of the finished step to the
 * session.
 */
#include "designer/group.h"

#include <algorithm>
#include <memory>

#include "designer/append_titles.h"
#include "designer/canvas.h"
#include "designer/draw_screen.h"
#include "designer/screen_switch.h"
#include "designer/services.h"
#include "platform/keys.h"
#include "platform/kit/colours.h"
#include "platform/platform.h"

namespace {

// Inserts at the sorted place and ignores duplicates: 5 into {2, 7} gives {2, 5, 7}, and a second
// 5 changes nothing. The binary search in holds and the list comparison in bandTo rely on this
// order.
void addOnce(std::vector<uint16_t>& v, int i) {
  auto at = std::lower_bound(v.begin(), v.end(), static_cast<uint16_t>(i));
  if (at == v.end() || *at != i) v.insert(at, static_cast<uint16_t>(i));
}

// Takes i out when it is there; true when it was.
bool takeOut(std::vector<uint16_t>& v, int i) {
  auto at = std::find(v.begin(), v.end(), static_cast<uint16_t>(i));
  if (at == v.end()) return false;
  v.erase(at);
  return true;
}

bool holds(const std::vector<uint16_t>& v, int i) {
  return std::binary_search(v.begin(), v.end(), static_cast<uint16_t>(i));
}

// Edges are inclusive, so sharing one cell is enough: columns 1..5 and 5..9 meet, 1..5 and 6..9 do
// not.
bool meets(int l1, int t1, int r1, int b1, int l2, int t2, int r2, int b2) {
  return l1 <= r2 && l2 <= r1 && t1 <= b2 && t2 <= b1;
}

// Screen 0 is the sign of a deleted entry, so it fails even if the current screen were 0.
bool onScreen(const Designer& d, uint8_t screen) {
  return screen != 0 && screen == d.edit.currentScreen;
}

// An empty data area is stored with its right edge one before its left, such as 20..19. Code that
// needs its extent takes the larger of the two and so counts it as one column.
bool dataEmpty(const LayoutItem& it) {
  return it.right + 1 == it.left;
}

// Marked objects stand out in one colour, whatever their own.
uint8_t markedAttr(const Designer& d) {
  return d.settings.monoColours || d.platform.screen.monochrome() ? kit::colours::kReverse
                                                                  : kit::colours::kWhiteOnGreen;
}

// Paints a window's cells again in the marking colour, keeping their characters.
void paintMarked(Designer& d, const kit::WindowHandle& w) {
  // A part may have no window or one not shown; there are no cells to recolour then.
  if (!w || !w->shown()) return;
  // Characters are read back from the screen, so the objects must have been drawn before this
  // runs. Rows and columns given to writeText count from 1 within the window: for a window with
  // top 5, screen row 5 is row 1.
  const Screen& s = d.platform.screen;
  const uint8_t a = markedAttr(d);
  for (int r = w->top(); r <= w->bottom(); ++r)
    for (int c = w->left(); c <= w->right(); ++c)
      w->writeText(r - w->top() + 1, c - w->left() + 1,
                   std::string(1, static_cast<char>(s.cell(r, c).ch)), a);
}

void updateCount(Designer& d, const CanvasSession& cs) {
  d.edit.markedCount = static_cast<uint16_t>(cs.group.size());
}

// Drops marks of objects that are no longer on the current screen.
void prune(Designer& d, CanvasSession& cs) {
  const Layout& L = d.layout;
  // An index beyond its table's count is given screen 0 and so falls out like a deleted entry,
  // without its slot being read. Removal keeps the order, so the lists stay sorted.
  auto keep = [&](std::vector<uint16_t>& v, auto screenOf) {
    v.erase(
        std::remove_if(v.begin(), v.end(), [&](uint16_t i) { return !onScreen(d, screenOf(i)); }),
        v.end());
  };
  keep(cs.group.fields, [&](int f) { return f <= L.fieldCount ? L.fields[f].screen : uint8_t{0}; });
  keep(cs.group.titles, [&](int i) { return i <= L.titleCount ? L.titles[i].screen : uint8_t{0}; });
  keep(cs.group.boxes, [&](int i) { return i <= L.boxCount ? L.boxes[i].screen : uint8_t{0}; });
  updateCount(d, cs);
}

// True tells the caller to stop; the user has had the message by then.
bool nothingMarked(Designer& d, const CanvasSession& cs) {
  if (!cs.group.empty()) return false;
  showMessage(d, "Nothing marked: F8 marks, Shift-arrows or a mouse drag mark a rectangle");
  return true;
}

// Moves both ends alike, so the width stays, even that of an empty area. The result is cut to 8
// bits with no range check here, so callers must limit the offset first.
void moveSpan(uint8_t& lo, uint8_t& hi, int by) {
  lo = static_cast<uint8_t>(lo + by);
  hi = static_cast<uint8_t>(hi + by);
}

// The horizontal move of a whole field, as far as its prompt (1..79) and data area stay.
int fieldRoomX(const Designer& d, int f, int want) {
  const LayoutItem& p = d.layout.items[Layout::promptItem(f)];
  const LayoutItem& a = d.layout.items[Layout::dataItem(f)];
  // The bounds are offsets, not columns. For a prompt at 10..15 and data at 17..26 on 80 columns,
  // lo is -9 and hi is 54, so a wish of -12 becomes -9.
  int lo = 1 - p.left, hi = std::min<int>(79, d.display.screenColumns) - p.right;
  lo = std::max(lo, 1 - a.left);
  hi = std::min(hi, d.display.screenColumns - std::max<int>(a.right, a.left));
  // std::clamp needs ordered bounds; if the field has no room at all, hi is raised to lo.
  return std::clamp(want, lo, std::max(lo, hi));
}

// Prompt and data area take the same offset, so their distance is kept. Limits are the caller's
// task: fieldRoomX for one field, shiftGroup for a set.
void shiftField(Designer& d, int f, int dx, int dy) {
  LayoutItem& p = d.layout.items[Layout::promptItem(f)];
  LayoutItem& a = d.layout.items[Layout::dataItem(f)];
  moveSpan(p.left, p.right, dx);
  moveSpan(p.top, p.bottom, dy);
  moveSpan(a.left, a.right, dx);
  moveSpan(a.top, a.bottom, dy);
}

}  // namespace

// Merges through addOnce, so an object in both groups appears once and the lists stay sorted.
void Group::add(const Group& other) {
  for (uint16_t i : other.fields) addOnce(fields, i);
  for (uint16_t i : other.titles) addOnce(titles, i);
  for (uint16_t i : other.boxes) addOnce(boxes, i);
}

// The corners may come in any order, as a band can be drawn up or to the left. Each table is
// walked by rising index, so plain push_back yields the sorted lists that holds needs.
Group objectsTouching(const Designer& d, int col1, int row1, int col2, int row2) {
  const int l = std::min(col1, col2), r = std::max(col1, col2), t = std::min(row1, row2),
            b = std::max(row1, row2);
  const Layout& L = d.layout;
  Group g;
  for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f) {
    if (!onScreen(d, L.fields[f].screen)) continue;
    const LayoutItem& p = L.items[Layout::promptItem(f)];
    const LayoutItem& a = L.items[Layout::dataItem(f)];
    // One hit on either half takes the whole field. The empty data area needs its own test: stored
    // as 20..19, it would still meet a rectangle over columns 15..25.
    if ((p.left >= 1 && meets(l, t, r, b, p.left, p.top, p.right, p.bottom)) ||
        (!dataEmpty(a) && meets(l, t, r, b, a.left, a.top, a.right, a.bottom)))
      g.fields.push_back(static_cast<uint16_t>(f));
  }
  for (int i = 1; i <= L.titleCount && i <= kMaxTitles; ++i) {
    const LayoutTitle& x = L.titles[i];
    if (onScreen(d, x.screen) && meets(l, t, r, b, x.left, x.row, x.right, x.row))
      g.titles.push_back(static_cast<uint16_t>(i));
  }
  for (int i = 1; i <= L.boxCount && i <= kMaxBoxes; ++i) {
    const LayoutBox& x = L.boxes[i];
    if (!onScreen(d, x.screen) || !meets(l, t, r, b, x.left, x.top, x.right, x.bottom)) continue;
    // Its frame, not its inside: a rectangle drawn within a box does not take the box.
    const bool inside = l > x.left && r < x.right && t > x.top && b < x.bottom;
    // For a box at columns 10..30 and rows 5..15, a rectangle over 12..20 and 7..9 leaves it out;
    // starting that rectangle at column 10 touches the frame and takes it.
    if (!inside) g.boxes.push_back(static_cast<uint16_t>(i));
  }
  return g;
}

// Tries fields, then titles, then boxes, so text lying on a box frame wins over the box. Returns
// false, with no repaint, when the cell holds no object.
bool toggleMarkAt(Designer& d, CanvasSession& cs, int col, int row) {
  Group& g = cs.group;
  if (int item = itemAt(d, col, row)) {
    // Item numbers run through two halves of one table, so kMaxFields + 3 and 3 both mean field 3,
    // and either part of a field toggles the same mark.
    int f = item > kMaxFields ? item - kMaxFields : item;
    if (!takeOut(g.fields, f)) addOnce(g.fields, f);
  } else if (int t = titleAt(d, col, row)) {
    if (!takeOut(g.titles, t)) addOnce(g.titles, t);
  } else if (int b = boxAt(d, col, row)) {
    if (!takeOut(g.boxes, b)) addOnce(g.boxes, b);
  } else {
    return false;
  }
  showGroup(d, cs);
  return true;
}

// With keep, the present marks are saved as the base to which the band adds; without it the base
// is empty and the old marks go at once. The band must be filled in before bandTo, which reads the
// anchor and the base and marks what touches the first cell.
void startBand(Designer& d, CanvasSession& cs, int col, int row, bool byMouse, bool keep) {
  cs.band.on = true;
  cs.band.byMouse = byMouse;
  cs.band.anchorCol = col;
  cs.band.anchorRow = row;
  cs.band.before = keep ? cs.group : Group{};
  bandTo(d, cs, col, row);
}

void bandTo(Designer& d, CanvasSession& cs, int col, int row) {
  if (!cs.band.on) return;
  // Starts again from the saved base, so shrinking the band lets objects go. With base {2}, a band
  // over 3 and 4 gives {2, 3, 4}; drawn back to 3 it gives {2, 3}.
  Group g = cs.band.before;
  g.add(objectsTouching(d, cs.band.anchorCol, cs.band.anchorRow, col, row));
  // Compared before the new group is moved in. Most steps of a drag change no mark, and this
  // spares them a full redraw.
  const bool same =
      g.fields == cs.group.fields && g.titles == cs.group.titles && g.boxes == cs.group.boxes;
  cs.group = std::move(g);
  if (!same) showGroup(d, cs);
  updateCount(d, cs);
}

// Ends the rectangle but leaves the marks it made in the group.
void endBand(CanvasSession& cs) {
  cs.band = GroupBand{};
}

void unmarkAll(Designer& d, CanvasSession& cs) {
  cs.group.clear();
  endBand(cs);
  showGroup(d, cs);
}

// Unlike unmarkAll this does not redraw, so cells already painted in the marking colour stay until
// something else draws the screen.
void forgetGroup(Designer& d, CanvasSession& cs) {
  cs.group.clear();
  endBand(cs);
  updateCount(d, cs);
}

// Asks in the same order as toggleMarkAt, and the first object found decides: an unmarked title on
// the frame of a marked box gives false.
bool isMarkedAt(const Designer& d, const CanvasSession& cs, int col, int row) {
  if (cs.group.empty()) return false;
  if (int item = itemAt(d, col, row))
    return holds(cs.group.fields, item > kMaxFields ? item - kMaxFields : item);
  if (int t = titleAt(d, col, row)) return holds(cs.group.titles, t);
  if (int b = boxAt(d, col, row)) return holds(cs.group.boxes, b);
  return false;
}

void showGroup(Designer& d, CanvasSession& cs) {
  // Must come first: the loops below index the tables with the marks and rely on them being
  // current.
  prune(d, cs);
  // The pointer is hidden while cells are read and written, and comes back only if it was visible
  // before.
  const bool mouseShown = d.platform.mouse.visible();
  d.platform.mouse.hide();
  clearScreenObjects(d);
  paintBackground(d, d.settings.backgroundChar);
  // Marks are painted only over a complete drawing; after a failed one showScreenOrStay takes
  // over.
  if (!drawScreen(d)) {
    showScreenOrStay(d, cs);
  } else {
    Layout& L = d.layout;
    for (uint16_t i : cs.group.boxes)
      for (int e = 1; e <= 4; ++e) paintMarked(d, L.boxes[i].edgeWindows[e]);
    for (uint16_t i : cs.group.titles) paintMarked(d, L.titles[i].window);
    for (uint16_t f : cs.group.fields) {
      paintMarked(d, L.items[Layout::promptItem(f)].window);
      paintMarked(d, L.items[Layout::dataItem(f)].window);
    }
  }
  if (mouseShown) d.platform.mouse.show();
  updateCount(d, cs);
}

// Moves the group as one body. dx and dy are changed to the distance really moved, which callers
// must use for cursor, totals and drag position. The tightest member limits them all, so relative
// positions survive: with titles at 3..10 and 70..78 on 80 columns the range is -2..2, and a wish
// of 8 becomes 2.
void shiftGroup(Designer& d, const Group& g, int& dx, int& dy) {
  Layout& L = d.layout;
  const int cols = d.display.screenColumns, lines = d.display.screenLines;
  int xlo = -1000, xhi = 1000, ylo = -1000, yhi = 1000;
  // Narrows an offset range so that the span from..to stays within min..max. Starting at
  // -1000..1000, the first member already brings it down to screen size.
  auto limit = [](int& lo, int& hi, int from, int to, int min, int max) {
    lo = std::max(lo, min - from);
    hi = std::min(hi, max - to);
  };
  for (uint16_t f : g.fields) {
    const LayoutItem& p = L.items[Layout::promptItem(f)];
    const LayoutItem& a = L.items[Layout::dataItem(f)];
    limit(xlo, xhi, p.left, p.right, 1, std::min<int>(79, cols));
    limit(ylo, yhi, p.top, p.bottom, 1, lines);
    // The larger edge is used so that an empty data area still keeps its left column on the
    // screen.
    limit(xlo, xhi, a.left, std::max<int>(a.right, a.left), 1, cols);
    limit(ylo, yhi, a.top, a.bottom, 1, lines);
  }
  for (uint16_t i : g.titles) {
    limit(xlo, xhi, L.titles[i].left, L.titles[i].right, 1, cols);
    limit(ylo, yhi, L.titles[i].row, L.titles[i].row, 1, lines);
  }
  for (uint16_t i : g.boxes) {
    limit(xlo, xhi, L.boxes[i].left, L.boxes[i].right, 1, cols);
    limit(ylo, yhi, L.boxes[i].top, L.boxes[i].bottom, 1, lines);
  }
  // Crossed bounds mean that no offset suits all members, for instance a span of 1..81 on 80
  // columns (0 against -1). That axis then stays still and the other may still move.
  dx = xlo > xhi ? 0 : std::clamp(dx, xlo, xhi);
  dy = ylo > yhi ? 0 : std::clamp(dy, ylo, yhi);
  if (dx == 0 && dy == 0) return;
  for (uint16_t f : g.fields) shiftField(d, f, dx, dy);
  for (uint16_t i : g.titles) {
    moveSpan(L.titles[i].left, L.titles[i].right, dx);
    L.titles[i].row = static_cast<uint8_t>(L.titles[i].row + dy);
  }
  for (uint16_t i : g.boxes) {
    moveSpan(L.boxes[i].left, L.boxes[i].right, dx);
    moveSpan(L.boxes[i].top, L.boxes[i].bottom, dy);
  }
}

// Each key changes the layout at once, so what is seen is the real state; Esc or the right button
// shifts the group back by the sum of the steps.
void moveGroup(Designer& d, CanvasSession& cs) {
  prune(d, cs);
  if (nothingMarked(d, cs)) return;
  int totalX = 0, totalY = 0;
  bool keep = false;
  {
    HintLine hint(d, "Move the group: arrows (Ctrl: 8 columns), Enter keeps it, Esc puts it back");
    CanvasInput in(d);
    for (;;) {
      showEditCursor(d);
      CanvasInput::Event ev = in.next();
      int dx = 0, dy = 0;
      if (ev.isMouse) {
        if (ev.mouse.events & mouse_events::RightReleased) break;
        if (ev.mouse.events & mouse_events::LeftReleased) {
          keep = true;
          break;
        }
        continue;
      }
      const uint8_t ch = keys::charOf(ev.key);
      if (ch == keys::EscChar) break;
      if (ch == keys::EnterChar) {
        keep = true;
        break;
      }
      switch (ev.key) {
        case keys::Up: dy = -1; break;
        case keys::Down: dy = 1; break;
        case keys::Left: dx = -1; break;
        case keys::Right: dx = 1; break;
        case keys::CtrlLeft: dx = -8; break;
        case keys::CtrlRight: dx = 8; break;
        // This continues the input loop, not the switch, so unknown keys move nothing.
        default: continue;
      }
      shiftGroup(d, cs.group, dx, dy);
      // The group is at an edge: no cursor move and no redraw.
      if (dx == 0 && dy == 0) continue;
      // Sums the limited distances, not the wished ones. Ctrl-Right cut from 8 to 2 and then one
      // Left leaves 1, so the way back is -1.
      totalX += dx;
      totalY += dy;
      setEditCursorTo(d, d.edit.cursorX + dx, d.edit.cursorY + dy);
      showGroup(d, cs);
    }
  }
  if (!keep && (totalX != 0 || totalY != 0)) {
    int backX = -totalX, backY = -totalY;
    shiftGroup(d, cs.group, backX, backY);
    setEditCursorTo(d, d.edit.cursorX + backX, d.edit.cursorY + backY);
  }
  cs.stepName = "move group";
  showGroup(d, cs);
}

void startGroupDrag(CanvasSession& cs, int col, int row) {
  cs.groupDrag = GroupDrag{true, col, row, 0, 0};
}

// Works in steps from the last accepted cell, not from where the drag began.
void dragGroupTo(Designer& d, CanvasSession& cs, int col, int row) {
  GroupDrag& g = cs.groupDrag;
  if (!g.on) return;
  int dx = col - g.col, dy = row - g.row;
  if (dx == 0 && dy == 0) return;
  shiftGroup(d, cs.group, dx, dy);
  if (dx == 0 && dy == 0) return;
  // The reference cell advances by what was moved, not to the pointer. Dragged from column 40 to
  // 50 with room for 6, it stands at 46; a pointer back at 48 still moves nothing, and at 44 the
  // group goes 2 left.
  g.col += dx;
  g.row += dy;
  g.movedX += dx;
  g.movedY += dy;
  showGroup(d, cs);
}

void endGroupDrag(CanvasSession& cs) {
  // A drag that ends where it began has no net move and names no step.
  if (cs.groupDrag.on && (cs.groupDrag.movedX != 0 || cs.groupDrag.movedY != 0))
    cs.stepName = "move group";
  cs.groupDrag = GroupDrag{};
}

// Brings prompts and titles to the leftmost left edge among them. Boxes take no part. A field
// moves whole, so its data area goes along.
void alignPrompts(Designer& d, CanvasSession& cs) {
  prune(d, cs);
  if (nothingMarked(d, cs)) return;
  Layout& L = d.layout;
  int left = 255;
  for (uint16_t f : cs.group.fields)
    left = std::min<int>(left, L.items[Layout::promptItem(f)].left);
  for (uint16_t i : cs.group.titles) left = std::min<int>(left, L.titles[i].left);
  // 255 is the starting value, so no prompt or title lowered it: the group holds boxes alone.
  if (left == 255) {
    showMessage(d, "No prompts or titles marked");
    return;
  }
  int stuck = 0;
  for (uint16_t f : cs.group.fields) {
    // The data area can hold a field back. With the prompt at 20, the goal at 5 and data starting
    // at 10, the wish is -15 but only -9 is possible; the field moves that far and counts as
    // stuck.
    const int want = left - L.items[Layout::promptItem(f)].left;
    const int by = fieldRoomX(d, f, want);
    if (by != want) ++stuck;
    shiftField(d, f, by, 0);
  }
  // The offset is worked out before moveSpan changes left. It needs no limit, since the goal is a
  // column already in use and lies at or before the title.
  for (uint16_t i : cs.group.titles)
    moveSpan(L.titles[i].left, L.titles[i].right, left - L.titles[i].left);
  cs.stepName = "align prompts";
  showGroup(d, cs);
  if (stuck) showMessage(d, std::to_string(stuck) + " field(s) could not go that far left");
}

// Brings the data areas to the rightmost left edge among them, so none moves left. Prompts stay
// where they are.
void alignDataAreas(Designer& d, CanvasSession& cs) {
  prune(d, cs);
  if (nothingMarked(d, cs)) return;
  Layout& L = d.layout;
  int left = 0;
  for (uint16_t f : cs.group.fields) left = std::max<int>(left, L.items[Layout::dataItem(f)].left);
  if (left == 0) {
    showMessage(d, "No fields marked");
    return;
  }
  int stuck = 0;
  for (uint16_t f : cs.group.fields) {
    LayoutItem& a = L.items[Layout::dataItem(f)];
    int by = left - a.left;
    // The data area alone moves right; it must stay on the screen.
    by = std::min(by, d.display.screenColumns - std::max<int>(a.right, a.left));
    // An area that cannot reach the goal still goes as far as it can. With the goal at 40 and an
    // area at 10..59 on 80 columns, it wants 30, gets 21 and ends at 31..80.
    if (by != left - a.left) ++stuck;
    moveSpan(a.left, a.right, by);
  }
  cs.stepName = "align data areas";
  showGroup(d, cs);
  if (stuck) showMessage(d, std::to_string(stuck) + " data area(s) would pass the right edge");
}

void closeUpFields(Designer& d, CanvasSession& cs) {
  prune(d, cs);
  if (nothingMarked(d, cs)) return;
  Layout& L = d.layout;
  // One column of data areas, one blank column after the longest of the marked prompts (as
  // the field list reader places a field's data area after its prompt).
  int column = 0;
  // A longest prompt ending in column 14 gives column 16, with 15 left blank.
  for (uint16_t f : cs.group.fields)
    column = std::max<int>(column, L.items[Layout::promptItem(f)].right + 2);
  if (column == 0) {
    showMessage(d, "No fields marked");
    return;
  }
  int stuck = 0;
  for (uint16_t f : cs.group.fields) {
    LayoutItem& a = L.items[Layout::dataItem(f)];
    // May be negative or positive, as areas come from both sides. One that would not fit stays
    // where it was, unlike in alignDataAreas: 10..69 moved to column 25 would end at 84 on 80
    // columns.
    const int by = column - a.left;
    if (std::max<int>(a.right, a.left) + by > d.display.screenColumns) {
      ++stuck;
      continue;
    }
    moveSpan(a.left, a.right, by);
  }
  cs.stepName = "close up fields";
  showGroup(d, cs);
  if (stuck) showMessage(d, std::to_string(stuck) + " data area(s) would pass the right edge");
}

void copyGroupToScreen(Designer& d, CanvasSession& cs) {
  prune(d, cs);
  if (nothingMarked(d, cs)) return;
  Layout& L = d.layout;
  // One screen beyond the last is allowed, up to kMaxScreens; copying there creates it.
  const int most = std::min(kMaxScreens, L.screenCount + 1);
  const int n = askScreenNumber(d, "Copy marked to screen: ", 0);
  if (n == 0) return;
  if (n < 1 || n > most) {
    showMessage(d, "Screens 1 to " + std::to_string(most));
    return;
  }
  if (n == d.edit.currentScreen) {
    showMessage(d, "The marked objects are on this screen already");
    return;
  }
  int copied = 0, left = 0, options = 0;
  for (uint16_t f : cs.group.fields) {
    // A full table does not end the copy: the rest is counted for the message, and titles and
    // boxes still get their turn in their own tables.
    if (L.fieldCount >= kMaxFields) {
      ++left;
      continue;
    }
    const int to = ++L.fieldCount;
    LayoutField& src = L.fields[f];
    LayoutField& dst = L.fields[to];
    dst.alias = src.alias;
    dst.name = src.name;
    dst.type = src.type;
    dst.width = src.width;
    dst.decimals = src.decimals;
    // The prompt text is duplicated, so original and copy each own theirs and can be edited or
    // freed separately.
    dst.prompt = src.prompt ? std::make_unique<PromptText>(*src.prompt) : nullptr;
    dst.screen = static_cast<uint8_t>(n);
    // The numbers for field 0 are the bases of the two halves of the item table; adding a field
    // number gives its data or prompt item. Positions are copied unchanged, and the new items
    // start without a window because their screen is not the one shown.
    for (int item : {Layout::dataItem(0), Layout::promptItem(0)}) {
      LayoutItem& s = L.items[item + f];
      LayoutItem& t = L.items[item + to];
      t.left = s.left;
      t.right = s.right;
      t.top = s.top;
      t.bottom = s.bottom;
      t.window.reset();
    }
    ++copied;
  }
  for (uint16_t i : cs.group.titles) {
    const LayoutTitle& src = L.titles[i];
    // An option belongs to a menu of this screen; it does not go without it.
    if (src.menu != 0) {
      ++options;
      continue;
    }
    if (L.titleCount >= kMaxTitles) {
      ++left;
      continue;
    }
    LayoutTitle& dst = L.titles[++L.titleCount];
    dst.left = src.left;
    dst.right = src.right;
    dst.row = src.row;
    dst.menu = 0;
    dst.screen = static_cast<uint8_t>(n);
    // A title without text is copied as one with empty text, so the new entry has a text object in
    // either case.
    dst.text = std::make_unique<TitleText>(src.text ? src.text->view() : std::string_view());
    dst.window.reset();
    ++copied;
  }
  for (uint16_t i : cs.group.boxes) {
    if (L.boxCount >= kMaxBoxes) {
      ++left;
      continue;
    }
    const LayoutBox& src = L.boxes[i];
    LayoutBox& dst = L.boxes[++L.boxCount];
    dst.left = src.left;
    dst.right = src.right;
    dst.top = src.top;
    dst.bottom = src.bottom;
    dst.attr = src.attr;
    dst.screen = static_cast<uint8_t>(n);
    ++copied;
  }
  // Raised once after the loops; the check against most means it grows by one at the most.
  if (n > L.screenCount) L.screenCount = static_cast<uint8_t>(n);
  cs.stepName = "copy group to screen " + std::to_string(n);
  std::string text = std::to_string(copied) + " copied to screen " + std::to_string(n);
  if (options) text += ", " + std::to_string(options) + " option(s) stay with their menu";
  if (left) text += ", " + std::to_string(left) + " left out: the table is full";
  showMessage(d, text);
}

void deleteGroup(Designer& d, CanvasSession& cs) {
  prune(d, cs);
  if (nothingMarked(d, cs)) return;
  const std::string q = "Delete the " + std::to_string(cs.group.size()) + " marked (Y/N)?";
  const int len = static_cast<int>(q.size());
  // The question is centred, two rows below the cursor, or three above it near the bottom: on 25
  // lines a cursor in row 21 puts it in row 23, one in row 22 puts it in row 19.
  if (askYesNo(d, q, d.display.screenColumns / 2 - len / 2,
               d.edit.cursorY < d.display.screenLines - 3 ? d.edit.cursorY + 2 : d.edit.cursorY - 3,
               true) != Answer::Yes)
    return;
  Layout& L = d.layout;
  clearScreenObjects(d);
  // Slots stay (the tables are never compacted); an entry on screen 0 is gone.
  for (uint16_t f : cs.group.fields) L.fields[f].screen = 0;
  for (uint16_t i : cs.group.titles) {
    LayoutTitle& t = L.titles[i];
    t.screen = 0;
    if (t.text) *t.text = "";
    t.left = t.right = t.row = t.menu = 0;
  }
  for (uint16_t i : cs.group.boxes) {
    LayoutBox& b = L.boxes[i];
    b.screen = 0;
    b.left = b.right = 0;
  }
  cs.stepName = "delete group";
  cs.group.clear();
  showGroup(d, cs);
}

// Empty text when there are no marks, so the caller has nothing to show.
std::string groupStatus(const CanvasSession& cs) {
  if (cs.group.empty()) return "";
  return std::to_string(cs.group.size()) + " marked";
}
