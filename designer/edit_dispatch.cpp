#include "designer/edit_dispatch.h"

#include "designer/canvas.h"
#include "designer/draw_screen.h"
#include "designer/edit_actions.h"
#include "designer/edit_menu.h"
#include "designer/emergency_exit.h"
#include "designer/field_properties_dialog.h"
#include "designer/field_redraw.h"
#include "designer/help_topics.h"
#include "designer/file_menu.h"
#include "designer/group.h"
#include "designer/options_menu.h"
#include "designer/preview.h"
#include "designer/services.h"
#include "designer/startup.h"
#include "designer/screen_switch.h"
#include "designer/track_cursor.h"
#include "designer/undo_actions.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

bool endsWait(const EditState& e) {
  const uint16_t k = e.key;
  const uint8_t ch = keys::charOf(k);
  if (e.mouseEvent || ch == keys::EscChar || ch == keys::EnterChar || isMoveKey(k)) return true;
  if (isUndoKey(k) || isRedoKey(k)) return true;
  switch (k) {
    case keys::F1:
    case keys::F2:
    case keys::F3:
    case keys::F4:
    case keys::F5:
    case keys::F6:
    case keys::F7:
    case keys::AltB:
    case keys::AltT:
    case keys::AltM:
    case keys::AltS:
    case keys::AltH:
    case keys::F8:
    case keys::Del:
    case keys::alt('E'): return true;
    default: return false;
  }
}

// Waits for the key or the mouse pick that ends the wait (none when the pass skips it).
void waitForInput(Designer& d, CanvasSession& cs) {
  EditState& e = d.edit;
  Platform& p = d.platform;
  e.key = 0;
  // The action before this wait is finished: it becomes one step of the history.
  commitChanges(d, cs);
  if (e.skipPoll) return;
  p.mouse.clearClicks();
  p.mouse.setHandler([&d, &cs](const MouseEvent& ev) { trackMouse(d, cs, ev); }, mouse_events::All);
  p.mouse.enableEvents(true);
  settleMouseCarry(d, cs);
  showEditCursor(d);
  for (;;) {
    if (!e.mouseEvent && !p.keyboard.hasQueued()) p.pump(-1);
    if (e.mouseEvent) break;
    if (!p.keyboard.hasQueued()) continue;
    e.key = p.keyboard.takeQueued();
    cs.note.reset();  // the undo note closes on any key
    e.statusNote.clear();
    if (endsWait(e)) break;
    e.key = 0;  // any other key is dropped
  }
  // The undo note closes on the next key or pick, which then does what it always does.
  cs.note.reset();
  e.statusNote.clear();
  p.mouse.enableEvents(false);
  p.mouse.setHandler({}, 0);
}

// The objects of the old screen off, the new one drawn; a screen that cannot be drawn is
// named and the designer stays on the last one it could draw.
void drawNewScreen(Designer& d, CanvasSession& cs) {
  EditState& e = d.edit;
  cs.note.reset();
  forgetGroup(d, cs);  // marks belong to the screen they were made on
  clearScreenObjects(d);
  d.platform.mouse.hide();
  if (d.display.displayResetPending) {
    displayReset(d);
    d.display.displayResetPending = false;
  }
  paintBackground(d, d.settings.backgroundChar);
  showMessage(d, "Running Screen Edit Menu on New Screen");
  showScreenOrStay(d, cs);
  d.platform.mouse.moveTo(e.cursorX, e.cursorY);
  d.platform.screen.setCursor(e.cursorY, e.cursorX);
  d.platform.mouse.hide();
}

// Each wait starts with the mouse hidden and noted at the edit cursor.
void beginPass(Designer& d) {
  EditState& e = d.edit;
  d.kit.shadows = false;
  e.mouseEvent = false;
  e.key = 0;
  d.platform.mouse.hide();
  d.platform.screen.setCursor(e.cursorY, e.cursorX);
}

// F1 and the add keys F3-F5 ask for their state at once. False when the table is full (or
// no menu exists for an option): the message says so and the wait goes on.
bool takeFunctionKey(Designer& d, CanvasSession& cs) {
  EditState& e = d.edit;
  const Layout& L = d.layout;
  switch (e.key) {
    case keys::F3:
      if (L.boxCount >= kMaxBoxes) {
        showMessage(d, "Cannot add another box");
        return false;
      }
      e.state = DesignerState::AddBox;
      return true;
    case keys::F4:
      if (L.titleCount >= kMaxTitles) {
        showMessage(d, "Cannot add another title");
        return false;
      }
      e.state = DesignerState::AddTitle;
      e.addingTitle = true;
      return true;
    case keys::F5:
      if (L.titleCount >= kMaxTitles) {
        showMessage(d, "Cannot add another menu option");
        return false;
      }
      if (L.menuCount == 0) {
        showMessage(d, "No Menus available");
        return false;
      }
      e.state = DesignerState::AddTitle;
      e.addingTitle = false;
      return true;
    case keys::F1:
      if (e.trackHold || cs.hold.item != 0) {
        // While carrying: the help, and the field still in hand afterwards.
        showHelpAt(d, help_topic::Canvas);
        return false;
      }
      e.state = DesignerState::Help;
      cs.helpTopic = help_topic::Canvas;
      return true;
    case keys::F7:
      // The preview changes nothing: the wait goes on where it was.
      runPreview(d);
      return false;
    default: return true;
  }
}

// F2, Enter, the cursor keys and every key while an item is carried move the edit cursor.
bool movesCursor(const EditState& e) {
  return e.key == keys::F2 || keys::charOf(e.key) == keys::EnterChar || isMoveKey(e.key) ||
         e.trackHold;
}

// A field clicked: a beep, the field selected and redrawn, the cursor where the mouse left it.
void takeMousePick(Designer& d, CanvasSession& cs) {
  EditState& e = d.edit;
  Platform& p = d.platform;
  e.key = 0;
  e.mouseEvent = false;
  p.sound.sound(1000, 100);
  p.sound.silence(200);
  e.redrawAll = false;
  int item = e.currentItem;
  selectField(d, item > kMaxFields ? item - kMaxFields : item);
  redrawField(d, item);
  // A drag may have gone on (or ended) during the beep.
  settleMouseCarry(d, cs);
  p.mouse.moveTo(e.cursorX, e.cursorY);
  p.screen.setCursor(e.cursorY, e.cursorX);
  e.redrawAll = false;
}

// The keys of groups: F8 marks, Shift-arrows draw a rectangle, Del deletes the marked, Enter
// on a marked object moves them all. True when the key was one of them.
bool takeGroupKey(Designer& d, CanvasSession& cs) {
  EditState& e = d.edit;
  if (e.trackHold || cs.hold.item != 0) return false;
  const uint16_t k = e.key;
  if (k == keys::F8) {
    endBand(cs);
    toggleMarkAt(d, cs, e.cursorX, e.cursorY);
    showEditCursor(d);
    return true;
  }
  if (isMoveKey(k) && d.platform.keyboard.shiftHeld()) {
    if (!cs.band.on || cs.band.byMouse) startBand(d, cs, e.cursorX, e.cursorY, false, true);
    moveEditCursor(d, k);
    bandTo(d, cs, e.cursorX, e.cursorY);
    showEditCursor(d);
    return true;
  }
  if (cs.band.on && !cs.band.byMouse) endBand(cs);  // any other key ends the rectangle
  if (cs.group.empty()) return false;
  if (k == keys::Del) {
    deleteGroup(d, cs);
    showEditCursor(d);
    return true;
  }
  if (keys::charOf(k) == keys::EnterChar && k != 0 && isMarkedAt(d, cs, e.cursorX, e.cursorY)) {
    moveGroup(d, cs);
    showEditCursor(d);
    return true;
  }
  return false;
}

bool isDirectAction(DesignerState s) {
  return s == DesignerState::AddBox || s == DesignerState::AddTitle || s == DesignerState::Help;
}

// The edit menu, opened on the entry an Alt key names; its choice becomes the state.
void chooseFromEditMenu(Designer& d, CanvasSession& cs) {
  EditState& e = d.edit;
  Platform& p = d.platform;
  p.mouse.hide();
  e.pendingBoxAttr = d.settings.defaultBoxAttr;
  e.pendingBoxAttrSet = false;
  commitChanges(d, cs);  // the action before the menu is one step; the menu may undo it
  uint32_t start = menuStartCode(e.key);
  e.key = 0;
  e.state = editMenu(d, cs, start);
  if (d.endNow) return;
  while (p.keyboard.hasQueued()) p.keyboard.takeQueued();
  p.mouse.clearClicks();
  p.mouse.enableEvents(false);
  trackCursor(d, cs);
  p.mouse.enableEvents(true);
}

// The second menu when the state asks for it; otherwise the message for the mode that follows.
void followMenuChoice(Designer& d) {
  EditState& e = d.edit;
  const DesignerState s = e.state;
  e.boxEditFlag = s == DesignerState::EditBox;
  if (s == DesignerState::SecondMenu) {
    e.state = secondMenu(d);
    if (e.boxEditFlag) showMessage(d, "Running Screen Edit Menu");
    e.skipPoll = true;
  } else if (!isDirectAction(s) && s != DesignerState::AppendTitles &&
             s != DesignerState::NewScreen) {
    showMessage(d, "Entering Screen Edit Mode");
  }
}

bool newScreenWanted(const Designer& d) {
  const DesignerState s = d.edit.state;
  return (s == DesignerState::NewScreen || d.display.displayResetPending) &&
         s != DesignerState::Restart;
}

// Where the edit loop goes next.
enum class Next { Wait, Dispatch, Action, PassEnds, Leave };

// The key or pick just taken: to the cursor, to the edit menu, or straight to its action.
Next dispatchInput(Designer& d, CanvasSession& cs) {
  EditState& e = d.edit;
  e.skipPoll = false;
  e.state = DesignerState::None;
  if (!e.trackHold && (isUndoKey(e.key) || isRedoKey(e.key))) {
    std::string note = undoOrRedo(d, cs, isRedoKey(e.key));
    cs.note = openHintLine(d, note);
    e.statusNote = note;  // also where a short terminal shows it
    return Next::Wait;
  }
  if (!e.trackHold && e.key == keys::F6) {
    fieldPropertiesAtCursor(d);
    return Next::Wait;
  }
  if (takeGroupKey(d, cs)) return Next::Wait;
  if (e.key == keys::F8 || e.key == keys::Del) return Next::Wait;  // nothing to mark or delete
  if (!takeFunctionKey(d, cs)) return Next::Wait;
  if (movesCursor(e)) {
    trackCursor(d, cs);
    return Next::Wait;
  }
  if (e.mouseEvent) {
    takeMousePick(d, cs);
    return Next::Action;
  }
  if (!isDirectAction(e.state)) {
    chooseFromEditMenu(d, cs);
    if (d.endNow) return Next::Leave;
  }
  followMenuChoice(d);
  if (newScreenWanted(d)) {
    drawNewScreen(d, cs);
    return Next::Dispatch;
  }
  return Next::Action;
}

}  // namespace

void runScreenEdit(Designer& d) {
  EditState& e = d.edit;
  CanvasSession cs;
  // The status line stands while the canvas is edited, not in the main menu after it.
  struct StatusOff {
    Screen& s;
    ~StatusOff() { s.setStatusLine(""); }
  } statusOff{d.platform.screen};
  e.markedCount = 0;
  kit::HelpPlace place(d.kit, help_topic::Canvas);  // F1 in what has no place of its own
  markLayoutSaved(d, cs);                           // as read: nothing to save yet
  cs.history.watchProperties(&d.properties);
  d.saveForEmergency = [&d, &cs] { return saveLayoutForEmergency(d, cs); };
  struct EmergencyScope {
    Designer& d;
    ~EmergencyScope() { d.saveForEmergency = nullptr; }
  } emergencyScope{d};
  cs.history.reset(d.layout, e.currentScreen, optionsOf(d.settings));  // undo reaches back to here
  cs.lastDrawnScreen = e.currentScreen;
  for (;;) {
    beginPass(d);
    Next next = Next::Wait;
    while (next != Next::PassEnds) {
      switch (next) {
        case Next::Wait:
          waitForInput(d, cs);
          next = Next::Dispatch;
          break;
        case Next::Dispatch: next = dispatchInput(d, cs); break;
        case Next::Action:
          e.mouseEvent = false;
          next = carryOutAction(d, cs) ? Next::Dispatch : Next::PassEnds;
          break;
        case Next::Leave: return;
        case Next::PassEnds: break;
      }
    }
    d.layoutChanged = layoutUnsaved(d, cs);
    if (e.state == DesignerState::Quit || e.state == DesignerState::Restart) return;
  }
}
