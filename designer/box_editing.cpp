/*
 * Lets the user pick a box on the canvas and then place or change it by keys or mouse. selectBox
 * sets edit.boxIndex and editBox works on the table entry of that index, so the index must be set
 * first. placeNewBox and changeBox each run their own input loop and write the entry's corners
 * directly, so the layout holds the unfinished box while the loop runs. Cancelling zeroes the
 * corners of a new box and restores those of an existing one.
 */
#include "designer/box_editing.h"

#include <algorithm>

#include "designer/draw_screen.h"
#include "designer/services.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

bool anyBoxOnScreen(const Designer& d) {
  for (int i = 1; i <= d.layout.boxCount && i <= kMaxBoxes; ++i)
    if (d.layout.boxes[i].screen != 0 && d.layout.boxes[i].screen == d.edit.currentScreen)
      return true;
  return false;
}

void clearEdges(LayoutBox& b) {
  for (int k = 4; k >= 1; --k) b.edgeWindows[k].reset();
}

struct Rect {
  int left, top, right, bottom;
};

Rect rectOf(const LayoutBox& b) {
  return Rect{b.left, b.top, b.right, b.bottom};
}

void setRect(LayoutBox& b, const Rect& r) {
  b.left = static_cast<uint8_t>(r.left);
  b.top = static_cast<uint8_t>(r.top);
  b.right = static_cast<uint8_t>(r.right);
  b.bottom = static_cast<uint8_t>(r.bottom);
}

// A new box: first corner, then the frame follows the cursor until the second corner.
bool placeNewBox(Designer& d, LayoutBox& b) {
  EditState& e = d.edit;
  const int cols = d.platform.screen.columns(), lines = d.platform.screen.lines();
  HintLine hint(d, "Corner: move, Enter   (or drag with the mouse; Esc cancels)");
  CanvasInput in(d);
  bool anchored = false, dragging = false;
  int ax = 0, ay = 0;
  auto band = [&]() {
    // The second corner may lie in any direction from the first: anchor (20,10) and cursor (12,14)
    // give left 12, top 10, right 20, bottom 14.
    Rect r{std::min<int>(ax, e.cursorX), std::min<int>(ay, e.cursorY), std::max<int>(ax, e.cursorX),
           std::max<int>(ay, e.cursorY)};
    setRect(b, r);
    // A frame needs at least two columns and two rows; below that the edge windows are dropped, so
    // no old frame stays.
    if (r.right > r.left && r.bottom > r.top) showBoxWindows(d, d.edit.boxIndex);
    else clearEdges(b);
  };
  auto bigEnough = [&]() { return b.right > b.left && b.bottom > b.top; };
  auto cancel = [&]() -> bool {
    clearEdges(b);
    setRect(b, Rect{0, 0, 0, 0});
    return false;
  };
  for (;;) {
    showEditCursor(d);
    CanvasInput::Event ev = in.next();
    if (ev.isMouse) {
      const MouseEvent& m = ev.mouse;
      // The cursor moves first, so a press anchors at the cell under the mouse, kept on the
      // screen.
      setEditCursorTo(d, m.column, m.row);
      if ((m.events & mouse_events::LeftPressed) && !anchored) {
        anchored = dragging = true;
        ax = e.cursorX;
        ay = e.cursorY;
      }
      if (anchored) band();
      if ((m.events & mouse_events::LeftReleased) && dragging) {
        // A click without a drag ends here with the corner still anchored; the frame goes on
        // following the cursor and Enter finishes it.
        dragging = false;
        if (bigEnough()) return true;
      }
      if (m.events & mouse_events::RightReleased) return cancel();
      continue;
    }
    const uint16_t k = ev.key;
    const uint8_t ch = keys::charOf(k);
    if (ch == keys::EscChar) return cancel();
    int col = e.cursorX, row = e.cursorY;
    if (applyMoveKey(k, col, row, cols, lines)) {
      setEditCursorTo(d, col, row);
      if (anchored) band();
    } else if (ch == keys::EnterChar) {
      if (!anchored) {
        anchored = true;
        ax = e.cursorX;
        ay = e.cursorY;
        band();
      } else if (bigEnough()) {
        return true;
      }
    }
  }
}

// An existing box: arrows move it, Ctrl-arrows move its lower right corner.
bool changeBox(Designer& d, LayoutBox& b) {
  const int cols = d.platform.screen.columns(), lines = d.platform.screen.lines();
  const int i = d.edit.boxIndex;
  const Rect original = rectOf(b);
  const uint8_t originalAttr = b.attr;
  // Set on the box itself, so the redraw below can use it; restore puts the old attribute back.
  if (d.edit.pendingBoxAttrSet) b.attr = d.edit.pendingBoxAttr;
  showBoxWindows(d, i);
  HintLine hint(d, "Box: arrows move, Ctrl-arrows size, Enter keeps, Esc puts back");
  CanvasInput in(d);
  bool dragging = false;
  int grabX = 0, grabY = 0;
  Rect grabRect = original;
  auto moveBy = [&](const Rect& from, int dx, int dy) {
    // The limits keep the whole box on the screen at its size: with 80 columns, a box on 10..30
    // can move by -9 to 50. The box must fit the screen, or the lower limit passes the upper one,
    // which std::clamp doesn't allow.
    dx = std::clamp(dx, 1 - from.left, cols - from.right);
    dy = std::clamp(dy, 1 - from.top, lines - from.bottom);
    setRect(b, Rect{from.left + dx, from.top + dy, from.right + dx, from.bottom + dy});
    showBoxWindows(d, i);
  };
  auto restore = [&]() -> bool {
    setRect(b, original);
    b.attr = originalAttr;
    showBoxWindows(d, i);
    return false;
  };
  for (;;) {
    setEditCursorTo(d, b.left, b.top);
    showEditCursor(d);
    CanvasInput::Event ev = in.next();
    if (ev.isMouse) {
      const MouseEvent& m = ev.mouse;
      if ((m.events & mouse_events::LeftPressed) && m.column >= b.left && m.column <= b.right &&
          m.row >= b.top && m.row <= b.bottom) {
        dragging = true;
        grabX = m.column;
        grabY = m.row;
        // Offsets are counted from the box as it was at the press, so running into a screen edge
        // adds up no error as the drag goes on.
        grabRect = rectOf(b);
      }
      if (dragging) moveBy(grabRect, m.column - grabX, m.row - grabY);
      // Tested after the move, so the release cell counts too.
      if ((m.events & mouse_events::LeftReleased) && dragging) return true;
      if (m.events & mouse_events::RightReleased) return restore();
      continue;
    }
    const uint16_t k = ev.key;
    const uint8_t ch = keys::charOf(k);
    if (ch == keys::EscChar) return restore();
    if (ch == keys::EnterChar) return true;
    Rect r = rectOf(b);
    switch (k) {
      case keys::Up: moveBy(r, 0, -1); break;
      case keys::Down: moveBy(r, 0, 1); break;
      case keys::Left: moveBy(r, -1, 0); break;
      case keys::Right: moveBy(r, 1, 0); break;
      // Sizing moves one edge and stops at two cells: with left 10 and right 11, Ctrl-Left changes
      // nothing.
      case keys::CtrlLeft: r.right = std::max(r.left + 1, r.right - 1); break;
      case keys::CtrlRight: r.right = std::min(cols, r.right + 1); break;
      case keys::CtrlUp: r.bottom = std::max(r.top + 1, r.bottom - 1); break;
      case keys::CtrlDown: r.bottom = std::min(lines, r.bottom + 1); break;
      default: continue;
    }
    // moveBy has already written the box; writing r after a move would put the old place back.
    if (k == keys::CtrlLeft || k == keys::CtrlRight || k == keys::CtrlUp || k == keys::CtrlDown) {
      setRect(b, r);
      showBoxWindows(d, i);
    }
  }
}

}  // namespace

bool selectBox(Designer& d) {
  EditState& e = d.edit;
  if (!anyBoxOnScreen(d)) {
    showMessage(d, "No box on this screen");
    return false;
  }
  int picked = pointAtObject(d, "Point at a box, Enter   (or click it; Esc cancels)", boxAt);
  if (picked == 0) return false;
  e.boxIndex = static_cast<uint16_t>(picked);
  return true;
}

bool editBox(Designer& d, BoxEdit kind) {
  int i = d.edit.boxIndex;
  if (i < 1 || i > kMaxBoxes) return false;
  LayoutBox& b = d.layout.boxes[i];
  return kind == BoxEdit::ChangeExisting ? changeBox(d, b) : placeNewBox(d, b);
}
