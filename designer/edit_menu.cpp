/*
 * Builds the pulldown bar, runs it and turns the chosen command into the DesignerState handed back
 * to the caller. editMenu lays the bar out once and then loops: bar.run gives a command number,
 * and carryOut either does the work on the spot or prepares the shared edit state for the caller's
 * next step. A result of 0 or more ends the loop, while -1 runs the bar again with fresh undo
 * names and status text. Whatever the next state needs travels in d.edit, d.layout and cs, so it
 * has to be set before the state is returned.
 */
#include "designer/edit_menu.h"

#include <algorithm>
#include <string>

#include "common/text_helpers.h"
#include "designer/append_titles.h"
#include "designer/colour_grid.h"
#include "designer/field_properties_dialog.h"
#include "designer/file_menu.h"
#include "designer/group.h"
#include "designer/program_files.h"
#include "designer/help_topics.h"
#include "designer/preview.h"
#include "designer/services.h"
#include "designer/undo_actions.h"
#include "platform/keys.h"
#include "platform/kit/menu_bar.h"
#include "platform/platform.h"

namespace {

// These numbers go into the bar's items and come back from bar.run. They start at 1 because
// editMenu reads 0 as no command chosen.
enum Command {
  kBoxAdd = 1,
  kBoxChange,
  kBoxDelete,
  kBoxColour,
  kTitleAdd,
  kTitleChange,
  kTitleDelete,
  kTitleRepeat,
  kMenuNew,
  kMenuAdd,
  kMenuChange,
  kMenuDelete,
  kScreenNext,
  kScreenPrevious,
  kScreenGoTo,
  kScreenTry,
  kScreenFieldProperties,
  kFileSave,
  kFileSaveAs,
  kFileSaveV1,
  kFileProcs,
  kFileCode,
  kFileProgram,
  kFileEdit,
  kOptions,
  kHelp,
  kQuitNew,
  kQuitQuit,
  kUndo,
  kRedo,
  kGroupMark,
  kGroupMove,
  kGroupAlignPrompts,
  kGroupAlignData,
  kGroupCloseUp,
  kGroupCopy,
  kGroupDelete,
  kGroupUnmark,
};

// A new option or title needs a free entry.
bool roomForTitle(Designer& d, bool option) {
  // Titles and menu options count against the same limit, so titles alone can use up the room for
  // options. The flag only picks the wording of the message.
  if (d.layout.titleCount < kMaxTitles) return true;
  showMessage(d, option ? "Cannot add another menu option" : "Cannot add another title");
  return false;
}

// The state a command gives, or -1 when the bar stays open for the next command. `note` is
// shown at the bar's right end the next time (what was undone).
int carryOut(Designer& d, CanvasSession& cs, int command, std::string& note) {
  EditState& e = d.edit;
  Layout& L = d.layout;
  // States are returned as ints so that -1 can stand beside them. This relies on no DesignerState
  // being negative, because editMenu takes a negative result as "keep the bar open".
  auto state = [](DesignerState s) { return static_cast<int>(s); };
  switch (command) {
    case kBoxAdd:
      // A full layout gives None and not -1, so the bar closes after the message.
      if (L.boxCount >= kMaxBoxes) {
        showMessage(d, "Cannot add another box");
        return state(DesignerState::None);
      }
      return state(DesignerState::AddBox);
    case kBoxChange: return state(DesignerState::EditBox);
    case kBoxDelete: return state(DesignerState::DeleteBox);
    case kBoxColour: {
      // The chooser starts from the colour picked earlier, or from the default setting if there is
      // none. A negative answer leaves both fields as they were. The separate flag is needed
      // because 0 is accepted as a colour and so cannot mean "not set".
      int a = chooseColour(d, e.pendingBoxAttrSet ? e.pendingBoxAttr : d.settings.defaultBoxAttr);
      if (a >= 0) {
        e.pendingBoxAttr = static_cast<uint8_t>(a);
        e.pendingBoxAttrSet = true;
      }
      return -1;
    }
    case kTitleAdd:
      if (!roomForTitle(d, false)) return state(DesignerState::None);
      // The Title and Menu pulldowns share the AddTitle, EditTitle and DeleteTitle states, and
      // this flag tells them apart: true for a title, false for a menu option. Each command sets
      // it before returning, or the value from an earlier command would still apply.
      e.addingTitle = true;
      return state(DesignerState::AddTitle);
    case kTitleChange:
      e.addingTitle = true;  // pointing at a title: its help, and "Title" in the questions
      return state(DesignerState::EditTitle);
    case kTitleDelete: e.addingTitle = true; return state(DesignerState::DeleteTitle);
    case kTitleRepeat: return state(DesignerState::AppendTitles);
    case kMenuNew:
      if (L.menuCount >= kMaxMenus) {
        showMessage(d, "Cannot add another menu");
        return state(DesignerState::None);
      }
      // Both limits are tested before anything is changed, so a refused command leaves no empty
      // menu behind in the count.
      if (!roomForTitle(d, true)) return state(DesignerState::None);
      // The raised count is also the new menu's number. With two menus so far, the count becomes
      // 3, menuScreen[3] takes the current screen and cs.newMenu is 3.
      ++L.menuCount;
      L.menuScreen[L.menuCount] = e.currentScreen;
      cs.newMenu = L.menuCount;
      e.addingTitle = false;
      return state(DesignerState::AddTitle);
    case kMenuAdd:
      if (!roomForTitle(d, true)) return state(DesignerState::None);
      if (L.menuCount == 0) {
        showMessage(d, "No Menus available");
        return state(DesignerState::None);
      }
      e.addingTitle = false;
      return state(DesignerState::AddTitle);
    case kMenuChange: e.addingTitle = false; return state(DesignerState::EditTitle);
    case kMenuDelete: e.addingTitle = false; return state(DesignerState::DeleteTitle);
    case kScreenNext:
      // Screens count from 1. Next stops at the last one and does not extend the layout; Go to can
      // do that.
      if (e.currentScreen < L.screenCount) {
        ++e.currentScreen;
        return state(DesignerState::NewScreen);
      }
      showMessage(d, "This is the last screen");
      return state(DesignerState::None);
    case kScreenPrevious:
      if (e.currentScreen > 1) {
        --e.currentScreen;
        return state(DesignerState::NewScreen);
      }
      showMessage(d, "This is the first screen");
      return state(DesignerState::None);
    case kScreenGoTo: {
      // One number past the last screen is allowed, and choosing it adds a screen. With 3 screens
      // the range is 1 to 4, and answering 4 raises screenCount to 4. Once screenCount equals
      // kMaxScreens, the range ends there and nothing can be added.
      int most = std::min(kMaxScreens, L.screenCount + 1);
      kit::HelpPlace place(d.kit, help_topic::Screens);
      int n = askScreenNumber(d, "Go to screen: ", e.currentScreen);
      // 0 goes back to the bar silently. It must be caught before the range test, which would
      // otherwise answer it with the message about valid screens.
      if (n == 0) return -1;
      if (n < 1 || n > most) {
        showMessage(d, "Screens 1 to " + std::to_string(most));
        return -1;
      }
      if (n == L.screenCount + 1) L.screenCount = static_cast<uint8_t>(n);
      e.currentScreen = static_cast<uint8_t>(n);
      return state(DesignerState::NewScreen);
    }
    // From here on most commands finish their work inside the call, and None then closes the bar
    // whatever the call did.
    case kScreenTry: runPreview(d); return state(DesignerState::None);
    case kFileSave: saveLayout(d, cs); return state(DesignerState::None);
    case kFileSaveAs: saveLayoutAs(d, cs); return state(DesignerState::None);
    case kFileSaveV1: saveLayoutV1(d); return state(DesignerState::None);
    case kFileProcs: generateProcedures(d); return state(DesignerState::None);
    case kFileCode: generateScreenCodeFile(d); return state(DesignerState::None);
    case kFileProgram: generateProgram(d); return state(DesignerState::None);
    case kScreenFieldProperties: fieldPropertiesAtCursor(d); return state(DesignerState::None);
    case kFileEdit: editTextFileFromMenu(d); return state(DesignerState::None);
    case kOptions: return state(DesignerState::SecondMenu);
    case kHelp: return state(DesignerState::Help);
    // If the discard is not confirmed, -1 leaves the user in the bar with the layout still being
    // edited.
    case kQuitNew: return confirmDiscard(d, cs, false) ? state(DesignerState::Restart) : -1;
    case kQuitQuit: return confirmDiscard(d, cs, true) ? state(DesignerState::Quit) : -1;
    case kUndo:
    // The returned text is shown by editMenu on its next pass. As the bar stays open, several
    // steps can be undone or redone in a row.
    case kRedo: note = undoOrRedo(d, cs, command == kRedo); return -1;
    case kGroupMark: toggleMarkAt(d, cs, e.cursorX, e.cursorY); return state(DesignerState::None);
    case kGroupMove: moveGroup(d, cs); return state(DesignerState::None);
    case kGroupAlignPrompts: alignPrompts(d, cs); return state(DesignerState::None);
    case kGroupAlignData: alignDataAreas(d, cs); return state(DesignerState::None);
    case kGroupCloseUp: closeUpFields(d, cs); return state(DesignerState::None);
    case kGroupCopy: copyGroupToScreen(d, cs); return state(DesignerState::None);
    case kGroupDelete: deleteGroup(d, cs); return state(DesignerState::None);
    case kGroupUnmark: unmarkAll(d, cs); return state(DesignerState::None);
    default: return state(DesignerState::None);
  }
}

}  // namespace

// File, Options and Quit have no key of their own here, so they are reached from the bare bar.
uint32_t menuStartCode(uint16_t key) {
  switch (key) {
    case keys::AltB: return kBoxEntry;
    case keys::AltT: return kTitleEntry;
    case keys::AltM: return kMenuEntry;
    case keys::AltS: return kScreenEntry;
    case keys::AltH: return kHelpEntry;
    case keys::alt('E'): return kEditEntry;
    default: return kBarOnly;
  }
}

std::string editMenuStatus(const Designer& d) {
  const std::string screens =
      std::to_string(d.edit.currentScreen) + "/" + std::to_string(d.layout.screenCount);
  const std::string place = std::to_string(d.edit.cursorY) + ":" + std::to_string(d.edit.cursorX);
  // The bar leaves 18 columns: two-digit screens and rows take the narrower forms.
  constexpr size_t kRoom = 18;
  // Each shorter form is tried only when the one before exceeds the room. "Screen 1/2  13:41 " is
  // exactly 18 characters and stays. Screen 10 of 12 at 13:41 gives 20, then 19 with one space
  // less, and ends as "Scr 10/12 13:41 " with 16.
  std::string text = "Screen " + screens + "  " + place + " ";
  if (text.size() > kRoom) text = "Screen " + screens + " " + place + " ";
  if (text.size() > kRoom) text = "Scr " + screens + " " + place + " ";
  return text;
}

DesignerState editMenu(Designer& d, CanvasSession& cs, uint32_t startCode) {
  kit::MenuBar bar(d.kit, menuColours(d));
  // The pulldowns must be added in the order of EditMenuEntry, because its values are used as
  // positions in the bar: to open one first, to find the Edit pulldown and to hand out the help
  // topics.
  bar.addPulldown("Box",
                  {{kBoxAdd, "Add", 'A', "F3", true},
                   {kBoxChange, "Change", 'C', "", true},
                   {kBoxDelete, "Delete", 'D', "", true},
                   {kBoxColour, "Colour", 'O', "", true}},
                  'B');
  bar.addPulldown("Title",
                  {{kTitleAdd, "Add", 'A', "F4", true},
                   {kTitleChange, "Change", 'C', "", true},
                   {kTitleDelete, "Delete", 'D', "", true},
                   {kTitleRepeat, "Repeat titles of another screen", 'R', "", true}},
                  'T');
  bar.addPulldown("Menu",
                  {{kMenuNew, "New menu", 'N', "", true},
                   {kMenuAdd, "Add option", 'A', "F5", true},
                   {kMenuChange, "Change option", 'C', "", true},
                   {kMenuDelete, "Delete option", 'D', "", true}},
                  'M');
  bar.addPulldown("Screen",
                  {{kScreenNext, "Next", 'N', "", true},
                   {kScreenPrevious, "Previous", 'P', "", true},
                   {kScreenGoTo, "Go to...", 'G', "", true},
                   {kScreenTry, "Try the screen", 'T', "F7", true},
                   {kScreenFieldProperties, "Field properties", 'F', "F6", true}},
                  'S');
  bar.addPulldown("File",
                  {{kFileSave, "Save layout", 'S', "", true},
                   {kFileSaveAs, "Save as...", 'A', "", true},
                   {kFileSaveV1, "Save as version 1...", 'V', "", true},
                   {kFileProcs, "Generate procedures...", 'G', "", true},
                   {kFileCode, "Generate screen code...", 'C', "", true},
                   {kFileProgram, "Generate program...", 'P', "", true},
                   {kFileEdit, "Edit a text file...", 'E', "", true}},
                  'F');
  bar.addPulldown("Options", {{kOptions, "Options...", 'O', "", true}}, 'O');
  bar.addPulldown("Help", {{kHelp, "Help index", 'H', "", true}}, 'H');
  bar.addPulldown(
      "Quit", {{kQuitNew, "New layout", 'N', "", true}, {kQuitQuit, "Quit", 'Q', "", true}}, 'Q');
  // Undo and redo, and the operations on a group of marked objects.
  bar.addPulldown("Edit",
                  {{kUndo, "Undo", 'U', "Ctrl-Z", true},
                   {kRedo, "Redo", 'R', "Ctrl-Y", true},
                   {kGroupMark, "Mark or unmark item", 'K', "F8", true},
                   {kGroupMove, "Move marked", 'M', "Enter", true},
                   {kGroupAlignPrompts, "Align prompts' left edges", 'P', "", true},
                   {kGroupAlignData, "Align data areas' left edges", 'A', "", true},
                   {kGroupCloseUp, "Close up: data after prompts", 'C', "", true},
                   {kGroupCopy, "Copy marked to screen...", 'O', "", true},
                   {kGroupDelete, "Delete marked", 'D', "Del", true},
                   {kGroupUnmark, "Unmark all", 'N', "", true}},
                  'E');
  // F1 on the bar and in each pulldown: the help about it.
  bar.helpTopic = help_topic::EditMenu;
  // One topic for each pulldown, in the order they were added. A new pulldown needs its topic here
  // too, or the loop below would read past the end of the array.
  const int topics[] = {help_topic::Boxes,    help_topic::Titles,   help_topic::Menus,
                        help_topic::Screens,  help_topic::FileMenu, help_topic::Options,
                        help_topic::Contents, help_topic::Quit,     help_topic::UndoRedo};
  for (int entry = 1; entry <= bar.entryCount(); ++entry)
    bar.pulldown(entry).helpTopic = topics[entry - 1];
  kit::LookGuard look(d.kit, dialogLook());
  // A start code above the last entry, such as 12, opens the bare bar.
  int open = static_cast<int>(startCode <= kEditEntry ? startCode : kBarOnly);
  std::string note;
  for (;;) {
    // The items name the steps they would take.
    kit::VerticalMenu& undoMenu = bar.pulldown(kEditEntry);
    // Undo and Redo must stay the first two items of the Edit pulldown, as they are found by
    // position. Names are cut to 24 characters, and with an empty name trim drops the trailing
    // space, leaving plain "Undo".
    undoMenu.items[0].text = trim("Undo " + cs.history.undoName().substr(0, 24));
    undoMenu.items[1].text = trim("Redo " + cs.history.redoName().substr(0, 24));
    // A note takes the place of the screen and cursor text for one pass. It is cleared before the
    // bar runs, so the next pass shows the position again unless another undo or redo sets it.
    bar.status = note.empty() ? editMenuStatus(d) : note.substr(0, 40) + " ";
    note.clear();
    int command = bar.run(open);
    if (command == 0) return DesignerState::None;
    int result = carryOut(d, cs, command, note);
    if (result >= 0) return static_cast<DesignerState>(result);
    open = bar.current;  // the command stays in its pulldown
  }
}
