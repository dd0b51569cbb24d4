/*
 * Waits for a key or button on the drawn screen, turns it into the pulldown to open, and runs a
 * menu whose choice comes back as a DesignerState. runEditLoop acts on that state: it runs help or
 * the options menu, redraws through showNewScreen, or stores Quit or Restart in d.edit.state and
 * returns. The menu changes d.edit.currentScreen before it asks for a new screen, so the redraw
 * works from the updated number. d.edit.skipPoll tells the next pass to open the menu without
 * waiting for a key.
 */
#include "designer/edit_loop.h"

#include <string>

#include "designer/draw_screen.h"
#include "designer/options_menu.h"
#include "designer/services.h"
#include "designer/startup.h"
#include "platform/keys.h"
#include "platform/kit/menu_bar.h"
#include "platform/platform.h"

// A first edit menu: look at every screen, options, help, new layout and quit. The editing
// actions come with the full edit loop.
namespace {

enum EditItem { kNext = 1, kPrevious, kGoTo, kOptions, kHelp, kNewLayout, kQuit };

// Gives the number typed, 0 after Esc and -1 when a character is not a digit, so the caller can
// stay silent on 0 and report the rest. An empty text also gives 0.
int askScreenNumber(Designer& d) {
  kit::LookGuard look(d.kit, dialogLook());
  DialogColours c = dialogColours(d, d.settings.monoColours);
  int row = d.platform.screen.lines() / 2;
  kit::WindowSpec spec;
  spec.left = 30;
  spec.right = 52;
  spec.top = row - 1;
  spec.bottom = row + 1;
  spec.windowAttr = spec.frameAttr = spec.headerAttr = c.window;
  kit::WindowHandle w = d.kit.openWindow(spec);
  std::string text = std::to_string(d.edit.currentScreen);
  d.lineEditor.reset();
  // The line editor is shared through d, so the flag is set for this one question and cleared
  // right after it, before the Esc test can return.
  d.lineEditor.firstKeyReplaces = true;
  d.lineEditor.edit(text, row, 31, "Go to screen: ", 2, kit::LineEditColours{c.prompt, c.text, c.editControl});
  d.lineEditor.firstKeyReplaces = false;
  if (d.lineEditor.escaped) return 0;
  int n = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return -1;
    // Typing 12 gives 1 after the first digit, then 1 * 10 + 2 = 12.
    n = n * 10 + (ch - '0');
  }
  return n;
}

DesignerState editMenu(Designer& d, int openFirst) {
  kit::MenuBar bar(d.kit, menuColours(d));
  // runEditLoop opens these pulldowns by number, 1 for Screen up to 4 for Quit, so the order of
  // the addPulldown calls must stay in step with its key tests.
  int screenEntry = bar.addPulldown("Screen", {{kNext, "Next", 'N', "", true},
                                               {kPrevious, "Previous", 'P', "", true},
                                               {kGoTo, "Go to...", 'G', "", true}}, 'S');
  bar.addPulldown("Options", {{kOptions, "Options...", 'O', "", true}}, 'O');
  bar.addPulldown("Help", {{kHelp, "Help", 'H', "", true}}, 'H');
  bar.addPulldown("Quit", {{kNewLayout, "New layout", 'N', "", true}, {kQuit, "Quit", 'Q', "", true}}, 'Q');
  bar.status = "Screen " + std::to_string(d.edit.currentScreen) + "/" + std::to_string(d.layout.screenCount) +
               "  " + std::to_string(d.edit.cursorY) + ":" + std::to_string(d.edit.cursorX) + " ";
  int choice = bar.run(openFirst == 0 ? 0 : (openFirst < 0 ? screenEntry : openFirst));
  EditState& e = d.edit;
  switch (choice) {
    case kNext:
      if (e.currentScreen < d.layout.screenCount) { ++e.currentScreen; return DesignerState::NewScreen; }
      return DesignerState::None;
    case kPrevious:
      if (e.currentScreen > 1) { --e.currentScreen; return DesignerState::NewScreen; }
      return DesignerState::None;
    case kGoTo: {
      int n = askScreenNumber(d);
      // The range is checked before the cast to uint8_t, so a larger number cannot wrap round to
      // an existing screen.
      if (n >= 1 && n <= d.layout.screenCount) { e.currentScreen = static_cast<uint8_t>(n); return DesignerState::NewScreen; }
      if (n != 0) showMessage(d, "No such screen");
      return DesignerState::None;
    }
    case kOptions: return DesignerState::SecondMenu;
    case kHelp: return DesignerState::Help;
    case kNewLayout: return DesignerState::Restart;
    case kQuit: return DesignerState::Quit;
    default: return DesignerState::None;
  }
}

}  // namespace

bool showNewScreen(Designer& d) {
  clearScreenObjects(d);
  d.platform.mouse.hide();
  // The reset has to precede the painting. The flag is cleared because runEditLoop tests it too
  // and would otherwise redraw after every menu.
  if (d.display.displayResetPending) {
    displayReset(d);
    d.display.displayResetPending = false;
  }
  paintBackground(d, d.settings.backgroundChar);
  showMessage(d, "Running Screen Edit Menu on New Screen");
  return drawScreen(d);
}

void runEditLoop(Designer& d) {
  EditState& e = d.edit;
  int openFirst = 0;
  for (;;) {
    if (!e.skipPoll) {
      d.platform.screen.setCursor(e.cursorY, e.cursorX);
      uint16_t k = d.platform.readKeyOrButton();
      if (k == keys::alt('S')) openFirst = 1;
      else if (k == keys::alt('O')) openFirst = 2;
      else if (k == keys::alt('H')) openFirst = 3;
      else if (k == keys::alt('Q')) openFirst = 4;
      else if (keys::charOf(k) == 27 || k == keys::MouseRight) openFirst = 0;
      else if (k == keys::F1) { runHelp(d); continue; }
      else continue;
    }
    // Cleared before the menu runs, so one redraw skips one wait only.
    e.skipPoll = false;
    DesignerState st = editMenu(d, openFirst);
    openFirst = 0;
    // The answer of the options menu replaces st, so this step must stay ahead of the tests for
    // Help, Quit, Restart and NewScreen.
    if (st == DesignerState::SecondMenu) st = secondMenu(d);
    if (st == DesignerState::Help) runHelp(d);
    if (st == DesignerState::Quit || st == DesignerState::Restart) {
      e.state = st;
      return;
    }
    // A pending display reset forces the redraw even when the menu gave None.
    if (st == DesignerState::NewScreen || d.display.displayResetPending) {
      if (!showNewScreen(d)) {
        d.platform.sound.sound(1000, 500);
        d.endNow = true;
        d.endWithExitSteps = true;
        e.state = DesignerState::Quit;
        return;
      }
      e.skipPoll = true;  // straight back to the menu, as after every action
    }
  }
}
