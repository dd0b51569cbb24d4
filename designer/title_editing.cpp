/*
 * Lets the user point at a title or menu option, type its text and place it on the canvas. Titles
 * and options share one table, where a nonzero menu number marks an option. selectTitle leaves the
 * chosen index in EditState, where editTitle picks it up. editTitle finds a menu for a new option,
 * asks for the text through askTitleText, then loops over key and mouse events and redraws the
 * entry as it moves. The caller's text changes only on confirmation, and a cancelled change gets
 * its old text and position back.
 */
#include "designer/title_editing.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/text_helpers.h"
#include "designer/draw_screen.h"
#include "designer/help_topics.h"
#include "designer/pick_list.h"
#include "designer/services.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

// The menu a new option goes to; 0 when there is none (the message has been shown) or the
// pick was cancelled.
uint8_t menuForNewOption(Designer& d, CanvasSession& cs) {
  if (cs.newMenu != 0) return cs.newMenu;
  std::vector<uint8_t> here;
  for (int m = 1; m <= d.layout.menuCount && m <= kMaxMenus; ++m)
    if (d.layout.menuScreen[m] == d.edit.currentScreen) here.push_back(static_cast<uint8_t>(m));
  if (here.empty()) {
    showMessage(d, "No Menus available");
    return 0;
  }
  if (here.size() == 1) return here.front();
  PickListState& p = d.pick;
  p = PickListState{};
  p.listWindowPending = true;
  p.itemText = [&d](int n) { return menuListItemText(d, n); };
  p.pickCount = static_cast<uint16_t>(here.size());
  // The window spans rows 5 to 16, which leaves ten inside the frame, so the bar is needed from
  // the eleventh menu on.
  p.scrollBarOn = here.size() > 10;
  uint16_t key = 0;
  kit::HelpPlace place(d.kit, help_topic::Menus);
  bool picked = pickList(d, 36, 5, 44, 16, 1, key);  // ten rows of menus and the frame
  // The row is checked against the count before it indexes menuList; a cancelled pick gives 0,
  // which editTitle takes as a cancel.
  uint8_t menu =
      picked && p.pickCurrent >= 1 && p.pickCurrent <= p.pickCount ? p.menuList[p.pickCurrent] : 0;
  p.itemText = nullptr;
  return menu;
}

}  // namespace

bool selectTitle(Designer& d) {
  EditState& e = d.edit;
  bool any = false;
  // Slots with screen 0 do not count. Looking first spares the user a pointing step with nothing
  // to point at.
  for (int i = 1; i <= d.layout.titleCount && i <= kMaxTitles; ++i)
    if (d.layout.titles[i].screen != 0 && d.layout.titles[i].screen == e.currentScreen) any = true;
  if (!any) {
    showMessage(d, "No title on this screen");
    return false;
  }
  int picked = pointAtObject(d, "Point at a title, Enter   (or click it; Esc cancels)", titleAt);
  if (picked == 0) return false;
  e.titleIndex = static_cast<uint16_t>(picked);
  e.addingTitle = d.layout.titles[picked].menu == 0;
  return true;
}

bool askTitleText(Designer& d, PString<78>& text, bool option) {
  kit::LookGuard look(d.kit, dialogLook());
  DialogColours c = dialogColours(d, d.settings.monoColours);
  const int row = d.platform.screen.lines() / 2;
  kit::WindowHandle w = d.kit.openWindow(dialogShape(
      c, 1, row - 1, d.platform.screen.columns(), row + 1, option ? " Menu option " : " Title "));
  std::string s = text.str();
  d.lineEditor.reset();
  d.lineEditor.fieldWidth = 68;
  d.lineEditor.edit(s, row, 2, "Text: ", 78, kit::LineEditColours{c.prompt, c.text, c.editControl});
  // The line editor is shared, so the width set for this dialog is taken back before either
  // outcome returns.
  d.lineEditor.fieldWidth = 0;
  if (d.lineEditor.escaped) return false;
  text = s;
  return true;
}

bool editTitle(Designer& d, CanvasSession& cs, PString<78>& titleText, TitleEdit kind) {
  EditState& e = d.edit;
  const int i = e.titleIndex;
  if (i < 1 || i > kMaxTitles) return false;
  LayoutTitle& t = d.layout.titles[i];
  const bool adding = kind == TitleEdit::AddNew;
  // For an add, addingTitle decides the kind, since the slot's own menu number is only written in
  // place(); a change goes by the entry itself.
  const bool option = adding ? !e.addingTitle : t.menu != 0;

  uint8_t menu = t.menu;
  if (adding && option) {
    menu = menuForNewOption(d, cs);
    if (menu == 0) return false;
  }
  const PString<78> originalText = titleText;
  const uint8_t oLeft = t.left, oRight = t.right, oRow = t.row;
  PString<78> text = titleText;
  if (!askTitleText(d, text, option) || trim(text).empty()) return false;

  if (!t.text) t.text = std::make_unique<TitleText>();
  const TitleText savedBlock = *t.text;
  const int cols = d.platform.screen.columns(), lines = d.platform.screen.lines();
  const int len = static_cast<int>(text.length());
  int x = adding ? e.cursorX : t.left, y = adding ? e.cursorY : t.row;
  auto place = [&]() {
    // Keeps the whole text on screen: with 80 columns and 10 characters, x goes up to 71 and the
    // right edge to 80. The inner max keeps the upper bound from falling below 1 when the text is
    // wider than the screen.
    x = std::clamp(x, 1, std::max(1, cols - len + 1));
    y = std::clamp(y, 1, lines);
    t.left = static_cast<uint8_t>(x);
    t.right = static_cast<uint8_t>(x + len - 1);
    t.row = static_cast<uint8_t>(y);
    t.menu = adding ? (option ? menu : 0) : t.menu;
    *t.text = text.view();
    showTitleWindow(d, i);
    setEditCursorTo(d, x, y);
  };
  auto cancel = [&]() -> bool {
    titleText = originalText;
    *t.text = savedBlock;
    if (adding) {
      t.window.reset();
      t.left = t.right = t.row = 0;
    } else {
      t.left = oLeft;
      t.right = oRight;
      t.row = oRow;
      showTitleWindow(d, i);
    }
    return false;
  };

  HintLine hint(d, "Place the text: move, Enter   (or move the mouse and click; Esc cancels)");
  CanvasInput in(d);
  place();
  for (;;) {
    showEditCursor(d);
    CanvasInput::Event ev = in.next();
    if (ev.isMouse) {
      const MouseEvent& m = ev.mouse;
      if (m.events & mouse_events::RightReleased) return cancel();
      x = m.column;
      y = m.row;
      // Placed before the button is tested, so the text ends up where the button was let go.
      place();
      if (m.events & mouse_events::LeftReleased) break;
      continue;
    }
    const uint8_t ch = keys::charOf(ev.key);
    if (ch == keys::EscChar) return cancel();
    if (ch == keys::EnterChar) break;
    if (applyMoveKey(ev.key, x, y, cols, lines)) place();
  }
  titleText = text;
  return true;
}
