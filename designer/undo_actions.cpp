#include "designer/undo_actions.h"

#include "designer/draw_screen.h"
#include "designer/screen_switch.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {
constexpr uint8_t kCtrlY = 25, kCtrlZ = 26;
}  // namespace

bool isUndoKey(uint16_t key) { return keys::charOf(key) == kCtrlZ || key == keys::AltBackspace; }
bool isRedoKey(uint16_t key) { return keys::charOf(key) == kCtrlY; }

void commitChanges(Designer& d, CanvasSession& cs) {
  if (d.edit.trackHold || cs.hold.item != 0) return;
  cs.history.commit(d.layout, d.edit.currentScreen, cs.stepName);
  cs.stepName.clear();
}

std::string undoOrRedo(Designer& d, CanvasSession& cs, bool redo) {
  commitChanges(d, cs);
  if (redo ? !cs.history.canRedo() : !cs.history.canUndo()) return redo ? "Nothing to redo" : "Nothing to undo";
  // The windows go first: they show the records about to be replaced.
  cs.note.reset();
  forgetGroup(d, cs);
  clearScreenObjects(d);
  d.platform.mouse.hide();
  const undo::Step* step = redo ? cs.history.redo(d.layout) : cs.history.undo(d.layout);
  d.edit.currentScreen = undo::screenToShow(*step, !redo, d.layout.screenCount);
  const std::string note = (redo ? "Redo: " : "Undo: ") + step->what;
  showScreenOrStay(d, cs);
  cs.history.commit(d.layout, d.edit.currentScreen);  // no step: only the screen now shown
  return note;
}
