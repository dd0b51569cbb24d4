#include "designer/edit_dispatch.h"

#include "designer/canvas.h"
#include "designer/draw_screen.h"
#include "designer/edit_actions.h"
#include "designer/edit_menu.h"
#include "designer/field_redraw.h"
#include "designer/file_menu.h"
#include "designer/options_menu.h"
#include "designer/services.h"
#include "designer/startup.h"
#include "designer/track_cursor.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

void hook(const std::function<void(int, int)>& h, int col, int row) {
  if (h) h(col, row);
}

bool endsWait(const EditState& e) {
  const uint16_t k = e.key;
  const uint8_t ch = keys::charOf(k);
  if (e.mouseEvent || ch == keys::EscChar || ch == keys::EnterChar || isMoveKey(k)) return true;
  switch (k) {
    case keys::F1: case keys::F2: case keys::F3: case keys::F4: case keys::F5:
    case keys::AltB: case keys::AltT: case keys::AltM: case keys::AltS: case keys::AltH:
      return true;
    default:
      return false;
  }
}

// Step 3: the key or the mouse pick that ends the wait.
void waitForInput(Designer& d, CanvasSession& cs) {
  EditState& e = d.edit;
  Platform& p = d.platform;
  e.key = 0;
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
    if (endsWait(e)) break;
    e.key = 0;  // any other key is dropped
  }
  p.mouse.enableEvents(false);
  p.mouse.setHandler({}, 0);
}

// Step 14: the objects of the old screen off, the new one drawn. False when it cannot be.
bool drawNewScreen(Designer& d) {
  EditState& e = d.edit;
  clearScreenObjects(d);
  d.platform.mouse.hide();
  if (d.display.displayResetPending) {
    displayReset(d);
    d.display.displayResetPending = false;
  }
  paintBackground(d, d.settings.backgroundChar);
  showMessage(d, "Running Screen Edit Menu on New Screen");
  if (!drawScreen(d)) return false;
  d.platform.mouse.moveTo(e.cursorX, e.cursorY);
  d.platform.screen.setCursor(e.cursorY, e.cursorX);
  hook(d.hooks.positionHookA, e.cursorX, e.cursorY);
  hook(d.hooks.positionHookB, e.cursorX, e.cursorY);
  d.platform.mouse.hide();
  return true;
}

enum class Next { Wait, Dispatch, Action, EndCheck };

}  // namespace

void runScreenEdit(Designer& d) {
  EditState& e = d.edit;
  Layout& L = d.layout;
  Platform& p = d.platform;
  CanvasSession cs;
  markLayoutSaved(d, cs);  // as read: nothing to save yet
  for (;;) {
    // 1-2.
    d.kit.shadows = false;
    e.mouseEvent = false;
    e.key = 0;
    p.mouse.hide();
    hook(d.hooks.positionHookB, e.cursorX, e.cursorY);
    hook(d.hooks.positionHookD, e.cursorX, e.cursorY);
    p.screen.setCursor(e.cursorY, e.cursorX);

    Next next = Next::Wait;
    while (next != Next::EndCheck) {
      if (next == Next::Wait) {
        waitForInput(d, cs);
        hook(d.hooks.positionHookC, e.cursorX, e.cursorY);
        next = Next::Dispatch;
      }
      if (next == Next::Dispatch) {
        // 5.
        e.skipPoll = false;
        e.state = DesignerState::None;
        // 6-9.
        if (e.key == keys::F3) {
          if (L.boxCount < kMaxBoxes) {
            e.state = DesignerState::AddBox;
          } else {
            showMessage(d, "Cannot add another box");
            next = Next::Wait;
            continue;
          }
        } else if (e.key == keys::F4) {
          if (L.titleCount < kMaxTitles) {
            e.state = DesignerState::AddTitle;
            e.addingTitle = true;
          } else {
            showMessage(d, "Cannot add another title");
            next = Next::Wait;
            continue;
          }
        } else if (e.key == keys::F5) {
          if (L.titleCount >= kMaxTitles) {
            showMessage(d, "Cannot add another menu option");
            next = Next::Wait;
            continue;
          }
          if (L.menuCount == 0) {
            showMessage(d, "No Menus available");
            next = Next::Wait;
            continue;
          }
          e.state = DesignerState::AddTitle;
          e.addingTitle = false;
        } else if (e.key == keys::F1) {
          e.state = DesignerState::Help;
        }
        // 10.
        if (e.key == keys::F2 || keys::charOf(e.key) == keys::EnterChar || isMoveKey(e.key) || e.trackHold) {
          trackCursor(d, cs);
          next = Next::Wait;
          continue;
        }
        // 11. The mouse pick.
        if (e.mouseEvent) {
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
          next = Next::Action;
        } else {
          // 12. The edit menu.
          if (e.state != DesignerState::AddBox && e.state != DesignerState::AddTitle &&
              e.state != DesignerState::Help) {
            p.mouse.hide();
            e.pendingBoxAttr = d.settings.defaultBoxAttr;
            e.pendingBoxAttrSet = false;
            hook(d.hooks.positionHookB, e.cursorX, e.cursorY);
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
          // 13.
          e.boxEditFlag = e.state == DesignerState::EditBox;
          if (e.state == DesignerState::SecondMenu) {
            e.state = secondMenu(d);
            if (e.boxEditFlag) showMessage(d, "Running Screen Edit Menu");
            e.skipPoll = true;
          } else if (e.state != DesignerState::Help && e.state != DesignerState::AddBox &&
                     e.state != DesignerState::AddTitle && e.state != DesignerState::AppendTitles &&
                     e.state != DesignerState::NewScreen) {
            showMessage(d, "Entering Screen Edit Mode");
          }
          // 14. A new screen.
          if ((e.state == DesignerState::NewScreen || d.display.displayResetPending) &&
              e.state != DesignerState::Restart) {
            if (!drawNewScreen(d)) {
              p.sound.sound(1000, 500);
              d.endNow = true;
              d.endWithExitSteps = true;
              e.state = DesignerState::Quit;
              return;
            }
            next = Next::Dispatch;
            continue;
          }
          next = Next::Action;
        }
      }
      if (next == Next::Action) {
        // 15.
        e.mouseEvent = false;
        next = carryOutAction(d, cs) ? Next::Dispatch : Next::EndCheck;
      }
    }
    // 16.
    d.layoutChanged = layoutUnsaved(d, cs);
    if (e.state == DesignerState::Quit || e.state == DesignerState::Restart) return;
  }
}
