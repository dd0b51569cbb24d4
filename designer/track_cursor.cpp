#include "designer/track_cursor.h"

#include <algorithm>
#include <memory>
#include <string>

#include "designer/draw_screen.h"
#include "designer/field_redraw.h"
#include "designer/services.h"
#include "designer/undo_actions.h"
#include "platform/keys.h"
#include "platform/kit/colours.h"
#include "platform/platform.h"

void trackCursor(Designer& d, CanvasSession& cs) {
  EditState& e = d.edit;
  const uint16_t k = e.key;
  const uint8_t ch = keys::charOf(k);
  if (e.trackHold) {
    if (moveEditCursor(d, k)) {
      carryTo(d, cs, e.cursorX, e.cursorY);
    } else if (ch == keys::EnterChar) {
      putDown(d, cs);
      e.trackHold = false;
    } else if (ch == keys::EscChar) {
      putBack(d, cs);
      e.trackHold = false;
    }
    showEditCursor(d);
    return;
  }
  if (moveEditCursor(d, k)) {
    // just the cursor
  } else if (ch == keys::EnterChar && k != 0) {
    if (int item = itemAt(d, e.cursorX, e.cursorY)) {
      pickUpItem(d, cs, item, e.cursorX, e.cursorY, false);
      e.trackHold = true;
    }
  } else if (k == keys::F2) {
    if (int item = itemAt(d, e.cursorX, e.cursorY))
      editPromptInPlace(d, item > kMaxFields ? item - kMaxFields : item);
  }
  showEditCursor(d);
}

void settleMouseCarry(Designer& d, CanvasSession& cs) {
  Mouse& m = d.platform.mouse;
  if (cs.hold.item == 0 || !cs.hold.byMouse) return;
  // Moves made while the pick's beep sounded reached no handler: the item goes where the
  // mouse is now, and when the button has been let go meanwhile, it is put down there.
  d.edit.cursorX = static_cast<uint8_t>(std::clamp(m.column(), 1, d.platform.screen.columns()));
  d.edit.cursorY = static_cast<uint8_t>(std::clamp(m.row(), 1, d.platform.screen.lines()));
  carryTo(d, cs, d.edit.cursorX, d.edit.cursorY);
  if ((m.buttons() & 1) == 0) putDown(d, cs);
}

void trackMouse(Designer& d, CanvasSession& cs, const MouseEvent& ev) {
  EditState& e = d.edit;
  Platform& p = d.platform;
  e.cursorX = static_cast<uint8_t>(std::clamp(ev.column, 1, p.screen.columns()));
  e.cursorY = static_cast<uint8_t>(std::clamp(ev.row, 1, p.screen.lines()));
  const bool leftHeld = (ev.buttons & 1) != 0;
  if (cs.hold.item != 0 && cs.hold.byMouse) {
    carryTo(d, cs, e.cursorX, e.cursorY);
    if (!leftHeld) putDown(d, cs);
  } else if (e.trackHold) {
    // Carried by Enter: the mouse moves it too, and a left press puts it down.
    if (ev.events & mouse_events::Moved) carryTo(d, cs, e.cursorX, e.cursorY);
    if (ev.events & mouse_events::LeftPressed) p.keyboard.pushKey(keys::Enter);
  } else if (cs.groupDrag.on) {
    // The marked follow the mouse while the button is held.
    dragGroupTo(d, cs, e.cursorX, e.cursorY);
    if (!leftHeld) {
      endGroupDrag(cs);
      commitChanges(d, cs);  // the drag is one step of its own
    }
  } else if (cs.band.on && cs.band.byMouse) {
    // A rectangle over the canvas marks what it touches; letting go ends it.
    bandTo(d, cs, e.cursorX, e.cursorY);
    if (!leftHeld) endBand(cs);
  } else if (ev.events & mouse_events::LeftPressed) {
    if (isMarkedAt(d, cs, e.cursorX, e.cursorY)) {
      startGroupDrag(cs, e.cursorX, e.cursorY);
    } else if (int item = itemAt(d, e.cursorX, e.cursorY)) {
      e.currentItem = static_cast<uint16_t>(item);
      e.mouseEvent = true;
      pickUpItem(d, cs, item, e.cursorX, e.cursorY, true);
    } else if (!titleAt(d, e.cursorX, e.cursorY) && !boxAt(d, e.cursorX, e.cursorY)) {
      startBand(d, cs, e.cursorX, e.cursorY, true, false);
    }
  }
  if (ev.events & mouse_events::RightReleased) {
    if (cs.hold.item != 0 && cs.hold.byMouse) putBack(d, cs);
    p.keyboard.pushKey(keys::Esc);
  }
  // The handler has seen the buttons; the key-or-button reader must not see them again.
  if (ev.events &
      (mouse_events::LeftReleased | mouse_events::RightReleased | mouse_events::MiddleReleased))
    p.mouse.clearClicks();
  showEditCursor(d);
}

void editPromptInPlace(Designer& d, int f) {
  if (f < 1 || f > kMaxFields) return;
  Layout& L = d.layout;
  LayoutField& field = L.fields[f];
  LayoutItem& prompt = L.items[Layout::promptItem(f)];
  if (!field.prompt) field.prompt = std::make_unique<PromptText>(field.name.view());
  const int cols = d.platform.screen.columns();
  const int row = std::clamp<int>(prompt.top, 1, d.platform.screen.lines());
  const int col = std::clamp<int>(prompt.left, 1, cols);
  // A whole 30-character prompt and the cursor after it, where the screen has room.
  const int width = std::min(31, cols - col + 1);
  std::string text = field.prompt->str();
  {
    // The editor writes into a window of its own, so whatever it covers comes back exactly.
    kit::WindowSpec shape;
    shape.left = col;
    shape.right = col + width - 1;
    shape.top = shape.bottom = row;
    shape.framed = false;
    shape.shadow = false;
    shape.windowAttr = shape.frameAttr = shape.headerAttr = kit::colours::kReverse;
    kit::WindowHandle w = d.kit.openWindow(shape);
    d.lineEditor.reset();
    d.lineEditor.fieldWidth = width;
    d.lineEditor.edit(text, row, col, "", 30,
                      kit::LineEditColours{kit::colours::kReverse, kit::colours::kReverse,
                                           kit::colours::kRedOnGrey});
    d.lineEditor.fieldWidth = 0;
  }
  if (d.lineEditor.escaped) return;
  *field.prompt = text;
  // The prompt's new extent, as the field redraw reckons it; then the field drawn plainly
  // (the pick's "*" mark is for mouse picks, not for an edited prompt).
  int right = prompt.left + static_cast<int>(field.prompt->length()) + d.settings.promptGap - 1;
  if (right > 79) {
    prompt.left = static_cast<uint8_t>(std::max(1, prompt.left - (right - 79)));
    right = 79;
  }
  prompt.right = static_cast<uint8_t>(std::max<int>(right, prompt.left));
  showFieldWindows(d, f);
  const LayoutItem& data = L.items[Layout::dataItem(f)];
  const bool sameRows = prompt.top <= data.bottom && data.top <= prompt.bottom;
  if (sameRows && data.right >= data.left && prompt.left <= data.right && prompt.right >= data.left)
    showMessage(d, "The prompt now runs under its data area: move the data area (Enter on it)");
}
