/*
 * Recognises the undo and redo keys, records finished changes as steps, and brings layout, options
 * and screen back to an earlier or later step. undoOrRedo first commits whatever is still
 * unrecorded, then lets the history replace the layout, redraws, and returns the text to show. The
 * history and the pending step name live in the CanvasSession.
 */
#include "designer/undo_actions.h"

#include "designer/draw_screen.h"
#include "designer/screen_switch.h"
#include "designer/startup.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {
// Control codes follow the letter's place in the alphabet: Y is 25, Z is 26.
constexpr uint8_t kCtrlY = 25, kCtrlZ = 26;
}  // namespace

bool isUndoKey(uint16_t key) {
  return keys::charOf(key) == kCtrlZ || key == keys::AltBackspace;
}
bool isRedoKey(uint16_t key) {
  return keys::charOf(key) == kCtrlY;
}

undo::OptionRecord optionsOf(const DesignerSettings& s) {
  return undo::OptionRecord{s.promptGap, s.memoStyle, s.extendedLines, s.selectedLines};
}

void commitChanges(Designer& d, CanvasSession& cs) {
  // Nothing is recorded in mid-carry or mid-drag, and stepName is kept, so the whole move can
  // become one step once it ends.
  if (d.edit.trackHold || cs.hold.item != 0 || cs.groupDrag.on) return;
  const undo::OptionRecord options = optionsOf(d.settings);
  cs.history.commit(d.layout, d.edit.currentScreen, cs.stepName, &options);
  cs.stepName.clear();
}

std::string undoOrRedo(Designer& d, CanvasSession& cs, bool redo) {
  commitChanges(d, cs);
  if (redo ? !cs.history.canRedo() : !cs.history.canUndo())
    return redo ? "Nothing to redo" : "Nothing to undo";
  // The windows go first: they show the records about to be replaced.
  cs.note.reset();
  forgetGroup(d, cs);
  clearScreenObjects(d);
  d.platform.mouse.hide();
  undo::OptionRecord options = optionsOf(d.settings);
  // Kept because the history is handed options to overwrite; comparing the two limits the display
  // reset to steps that changed the line settings.
  const undo::OptionRecord optionsBefore = options;
  const undo::Step* step =
      redo ? cs.history.redo(d.layout, &options) : cs.history.undo(d.layout, &options);
  DesignerSettings& s = d.settings;
  s.promptGap = options.promptGap;
  s.memoStyle = options.memoStyle;
  s.extendedLines = options.extendedLines;
  s.selectedLines = options.selectedLines;
  if (options.extendedLines != optionsBefore.extendedLines ||
      options.selectedLines != optionsBefore.selectedLines) {
    // The screen lines come back too: the display follows before the screen is drawn.
    displayReset(d);
    d.display.displayResetPending = false;
    paintBackground(d, d.settings.backgroundChar);
  }
  d.edit.currentScreen = undo::screenToShow(*step, !redo, d.layout.screenCount);
  const std::string note = (redo ? "Redo: " : "Undo: ") + step->what;
  showScreenOrStay(d, cs);
  cs.history.commit(d.layout, d.edit.currentScreen, {},
                    &options);  // no step: only the screen now shown
  return note;
}
