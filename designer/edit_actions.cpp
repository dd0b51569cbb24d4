/*
 * Carries out the canvas action that edit.state names. carryOutAction sets the help topic and
 * passes control to one act function, which runs the interactive pick or edit, updates the layout
 * tables and puts the edit cursor back. An addition works in the entry just after the last one and
 * sets the count from the index afterwards, so a cancelled one leaves the count as it was. A
 * deletion keeps the entry and sets its screen to 0, so the indexes of the others do not shift.
 */
#include "designer/edit_actions.h"

#include <memory>

#include "designer/append_titles.h"
#include "designer/box_editing.h"
#include "designer/draw_screen.h"
#include "designer/file_menu.h"
#include "designer/group.h"
#include "designer/help_topics.h"
#include "designer/services.h"
#include "designer/title_editing.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

// Remembers the edit cursor on construction, but has no destructor to put it back: every path
// after its creation must call restore().
struct SavedCursor {
  explicit SavedCursor(Designer& d) : d_(d), x_(d.edit.cursorX), y_(d.edit.cursorY) {}
  void restore() {
    d_.edit.cursorX = x_;
    d_.edit.cursorY = y_;
  }

 private:
  Designer& d_;
  uint8_t x_, y_;
};

}  // namespace

namespace {
// Boxes lie under titles and fields: after one was placed or changed the screen is drawn
// again in that order, so a box never hides what stands on it.
void redrawInOrder(Designer& d, CanvasSession& cs) {
  showGroup(d, cs);
}
}  // namespace

bool actAddBox(Designer& d, CanvasSession& cs) {
  EditState& e = d.edit;
  Layout& L = d.layout;
  if (L.boxCount >= kMaxBoxes) {  // the menu and F3 refuse first; nothing past the table
    e.state = DesignerState::None;
    return true;
  }
  // Entries are 1-based, so with three boxes the new one is number 4. If placing is cancelled the
  // index goes back to 3, and boxCount is then set from it in either case.
  e.boxIndex = static_cast<uint16_t>(L.boxCount + 1);
  LayoutBox& b = L.boxes[e.boxIndex];
  for (int k = 4; k >= 1; --k) b.edgeWindows[k].reset();
  // The entry may still hold values from earlier use. Screen 0 keeps it from being taken as part
  // of a screen until it has been placed.
  b.left = b.right = b.top = b.bottom = b.screen = 0;
  // A colour chosen beforehand wins over the default. It serves for one box only, as the flag is
  // cleared below even after a cancel.
  b.attr = e.pendingBoxAttrSet ? e.pendingBoxAttr : d.settings.defaultBoxAttr;
  SavedCursor cursor(d);
  Screen& s = d.platform.screen;
  d.platform.mouse.moveTo(e.cursorX, e.cursorY);
  s.setCursor(e.cursorY, e.cursorX);
  d.platform.mouse.hide();
  const bool placed = editBox(d, BoxEdit::PlaceNew);
  cursor.restore();
  if (!placed) {
    for (int k = 4; k >= 1; --k) b.edgeWindows[k].reset();
    b.screen = 0;
    b.attr = d.settings.defaultBoxAttr;
    e.boxIndex = static_cast<uint16_t>(e.boxIndex - 1);
  } else {
    b.screen = e.currentScreen;
  }
  e.pendingBoxAttrSet = false;
  // The count must be set before the redraw, since drawScreen goes no further than boxCount.
  L.boxCount = e.boxIndex;
  if (placed) redrawInOrder(d, cs);
  e.key = keys::EscWord;
  e.state = DesignerState::None;
  return true;
}

bool actEditBox(Designer& d, CanvasSession& cs) {
  EditState& e = d.edit;
  Layout& L = d.layout;
  if (L.boxCount == 0) return false;
  // The waiting colour goes to the box boxIndex already points at, before a new pick is made, so
  // it stays even if that pick is cancelled. The range test matters because boxIndex can be 0.
  if (e.pendingBoxAttrSet && e.boxIndex >= 1 && e.boxIndex <= L.boxCount) {
    LayoutBox& last = L.boxes[e.boxIndex];
    last.attr = e.pendingBoxAttr;
    // A deleted box has screen 0 and is not drawn again.
    if (last.screen != 0 && last.screen == e.currentScreen) showBoxWindows(d, e.boxIndex);
  }
  SavedCursor cursor(d);
  if (selectBox(d)) {
    d.platform.mouse.hide();
    if (editBox(d, BoxEdit::ChangeExisting)) redrawInOrder(d, cs);
  }
  cursor.restore();
  e.pendingBoxAttrSet = false;
  return true;
}

bool actDeleteBox(Designer& d, CanvasSession& /*cs*/) {
  EditState& e = d.edit;
  Layout& L = d.layout;
  if (L.boxCount == 0) return false;
  SavedCursor cursor(d);
  // The question is asked only after a successful pick, and its row is worked out from the picked
  // box. On 80 columns it is placed at column 31.
  if (selectBox(d) && askYesNo(d, "Delete Box (Y/N)?", d.display.screenColumns / 2 - 9,
                               rowNear(d, L.boxes[e.boxIndex].top, L.boxes[e.boxIndex].bottom,
                                       d.display.screenLines / 2),
                               true) == Answer::Yes) {
    LayoutBox& b = L.boxes[e.boxIndex];
    for (int k = 1; k <= 4; ++k) {
      disposeObjectWindow(b.edgeWindows[k]);
      b.edgeWindows[k].reset();
    }
    // This is what removes the box, as drawing goes by the screen number. boxCount stays the same,
    // so later boxes keep their indexes.
    b.screen = 0;
    b.left = 0;
    b.right = 0;
  }
  cursor.restore();
  return true;
}

bool actAddTitle(Designer& d, CanvasSession& cs) {
  EditState& e = d.edit;
  Layout& L = d.layout;
  if (L.titleCount >= kMaxTitles) {
    e.state = DesignerState::None;
    return true;
  }
  SavedCursor cursor(d);
  e.titleIndex = static_cast<uint16_t>(L.titleCount + 1);
  LayoutTitle& t = L.titles[e.titleIndex];
  t.window.reset();
  t.text = std::make_unique<TitleText>();
  t.menu = t.left = t.row = t.right = t.screen = 0;
  // The user edits this local copy, and the layout receives the text only when editTitle returns
  // true.
  PString<78> text;
  if (!editTitle(d, cs, text, TitleEdit::AddNew)) {
    t.window.reset();
    t.screen = 0;
    t.menu = 0;
    t.left = t.right = t.row = 0;
    *t.text = "";
    t.text.reset();
    e.titleIndex = static_cast<uint16_t>(e.titleIndex - 1);
    // A menu made for this first option goes again with it.
    if (cs.newMenu != 0 && cs.newMenu == L.menuCount) {
      // The entry is cleared while menuCount still points at it, so it has to come before the
      // decrement.
      L.menuScreen[L.menuCount] = 0;
      --L.menuCount;
    }
  } else {
    t.screen = e.currentScreen;
    *t.text = text.view();
  }
  // Cleared after success as well as cancel, so that a later cancelled title does not remove a
  // menu that is in use.
  cs.newMenu = 0;
  cursor.restore();
  L.titleCount = e.titleIndex;
  e.key = keys::EscWord;
  e.state = DesignerState::None;
  return true;
}

bool actDeleteTitle(Designer& d, CanvasSession& /*cs*/) {
  EditState& e = d.edit;
  Layout& L = d.layout;
  if (L.titleCount == 0) return false;
  SavedCursor cursor(d);
  if (selectTitle(d)) {
    // The wording is chosen after the pick, from addingTitle as it stands then.
    std::string q = std::string("Delete ") + (e.addingTitle ? "Title" : "Option") + " (Y/N)?";
    const int row = L.titles[e.titleIndex].row;
    if (askYesNo(d, q, d.display.screenColumns / 2 - 11,
                 rowNear(d, row, row, d.display.screenLines / 2), true) == Answer::Yes) {
      LayoutTitle& t = L.titles[e.titleIndex];
      disposeObjectWindow(t.window);
      t.window.reset();
      t.screen = 0;
      // The text object is emptied but kept, whereas a cancelled addition releases it. Code that
      // reads a title must therefore cope with both an empty and a missing text.
      if (t.text) *t.text = "";
      t.left = t.right = t.row = t.menu = 0;
    }
  }
  cursor.restore();
  return true;
}

bool actEditTitle(Designer& d, CanvasSession& cs) {
  EditState& e = d.edit;
  Layout& L = d.layout;
  if (L.titleCount == 0) return false;
  SavedCursor cursor(d);
  if (selectTitle(d)) {
    LayoutTitle& t = L.titles[e.titleIndex];
    // An entry without a text is edited as an empty string and gets its text object afterwards.
    PString<78> text = t.text ? t.text->view() : std::string_view();
    editTitle(d, cs, text, TitleEdit::ChangeExisting);
    if (!t.text) t.text = std::make_unique<TitleText>();
    *t.text = text.view();
  }
  cursor.restore();
  return true;
}

bool actAppendTitles(Designer& d, CanvasSession& /*cs*/) {
  EditState& e = d.edit;
  SavedCursor cursor(d);
  // Here titleIndex starts at the last used entry, not one past it as in actAddTitle. Whatever
  // appendTitles leaves in it becomes the new count.
  e.titleIndex = d.layout.titleCount;
  appendTitles(d);
  cursor.restore();
  d.layout.titleCount = e.titleIndex;
  e.key = keys::EscWord;
  e.state = DesignerState::None;
  return true;
}

bool actHelp(Designer& d, CanvasSession& cs) {
  // F1 on the canvas opens the topic about editing; the Help item opens the index.
  const int topic = cs.helpTopic;
  // The topic serves once: cleared here, it cannot turn a later Help item into the canvas topic.
  cs.helpTopic = 0;
  if (topic != 0) showHelpAt(d, topic);
  else if (commandAvailable(d, helpCommandLine(d), "Help viewer")) runHelp(d);
  return false;
}

namespace {
// The help topic of what an action places, picks or asks.
int actionTopic(const EditState& e) {
  switch (e.state) {
    case DesignerState::AddBox:
    case DesignerState::EditBox:
    case DesignerState::DeleteBox: return help_topic::Boxes;
    case DesignerState::AddTitle:
    case DesignerState::EditTitle:
    // Titles and menu options share these actions, so addingTitle decides which topic fits.
    case DesignerState::DeleteTitle: return e.addingTitle ? help_topic::Titles : help_topic::Menus;
    case DesignerState::AppendTitles: return help_topic::Titles;
    default: return 0;
  }
}
}  // namespace

bool carryOutAction(Designer& d, CanvasSession& cs) {
  // Lives until the action returns, so the topic covers the picks and questions within it. It is
  // worked out first because several actions reset edit.state.
  kit::HelpPlace place(d.kit, actionTopic(d.edit));
  switch (d.edit.state) {
    case DesignerState::AddBox: return actAddBox(d, cs);
    case DesignerState::EditBox: return actEditBox(d, cs);
    case DesignerState::DeleteBox: return actDeleteBox(d, cs);
    case DesignerState::AddTitle: return actAddTitle(d, cs);
    case DesignerState::DeleteTitle: return actDeleteTitle(d, cs);
    case DesignerState::EditTitle: return actEditTitle(d, cs);
    case DesignerState::AppendTitles: return actAppendTitles(d, cs);
    case DesignerState::Help: return actHelp(d, cs);
    // States without a canvas action give false, the same answer as an edit or deletion that finds
    // an empty table.
    default: return false;
  }
}
