/*
 * Shows the options menu and applies each choice to d.settings at once. Some rows step to their
 * next value, others open a dialog, and the loop refreshes the displayed values before each
 * menu.run. saveSettings writes the settings to the setup file, while chooseSetupFile switches to
 * another one and loads it if it exists. On leaving, a changed line count is passed on as a
 * pending display reset.
 */
#include "designer/options_menu.h"

#include <string>
#include <vector>

#include "common/setup_file.h"
#include "common/text_helpers.h"
#include "designer/author_dialogs.h"
#include "designer/file_prompts.h"
#include "designer/help_topics.h"
#include "designer/services.h"
#include "designer/startup.h"
#include "platform/kit/vertical_menu.h"
#include "platform/platform.h"

namespace {

// The ids double as positions: secondMenu writes a row's value to items[id - 1], so this order and
// the order of its item list must change together.
enum OptionItem {
  kLines = 1,
  kMemo,
  kGap,
  kFieldLimit,
  kAliasPaging,
  kProcFiles,
  kAuthor,
  kEditor,
  kSave,
  kSetup
};

std::string onOff(bool b) {
  return b ? "on" : "off";
}

// selectedLines counts only while extendedLines is on; otherwise the answer is 25 whatever it
// holds.
int currentLines(const DesignerSettings& s) {
  return s.extendedLines ? s.selectedLines : 25;
}

void editEditorCommand(Designer& d) {
  kit::LookGuard look(d.kit, dialogLook());
  DialogColours c = dialogColours(d, d.settings.monoColours);
  int row = d.platform.screen.lines() / 2;
  kit::WindowHandle w = d.kit.openWindow(dialogShape(c, 1, row - 1, 80, row + 1, "Editor command"));
  std::string text = d.settings.editorCommand.str();
  // The line editor is shared by the dialogs, so its state is reset first and the field width goes
  // back to 0 afterwards; otherwise the next prompt would inherit 68.
  d.lineEditor.reset();
  d.lineEditor.fieldWidth = 68;
  d.lineEditor.edit(text, row, 2, "Command: ", 80,
                    kit::LineEditColours{c.prompt, c.text, c.editControl});
  d.lineEditor.fieldWidth = 0;
  // Escape keeps the old command, but a blank entry is stored as an empty one.
  if (!d.lineEditor.escaped) d.settings.editorCommand = trim(text);
}

SetupFileContext setupContext(Designer& d) {
  return SetupFileContext{d.settings, d.layout, d.display.dosMajor, d.platform.screen.monochrome(),
                          d.platform.dos};
}

void saveSettings(Designer& d) {
  SetupFileContext ctx = setupContext(d);
  std::string failure;
  const DosResult written = WriteSetupFile(ctx, d.settings.setupFileName, true, &failure);
  if (written == DosResult::Ok) {
    showMessage(d, "Settings saved to " + d.settings.setupFileName.str());
  } else {
    // What failed and why: the DOS reason alone would not say which file.
    std::string text = "Error writing the setup file";
    std::string reason;
    dosErrorText(written, reason);
    // The writer's own failure text replaces the DOS reason when there is one. If both are empty,
    // the message stands without a reason.
    if (!failure.empty()) reason = failure;
    if (!reason.empty()) text += ": " + reason;
    showMessage(d, text);
  }
}

void chooseSetupFile(Designer& d) {
  PString<80> name = d.settings.setupFileName.view();
  std::string chosen =
      askFileName(d, name, "*.SET", 28, 9, true, false, d.settings.monoColours, true);
  if (d.lineEditor.escaped || trim(chosen).empty()) return;
  // Twelve characters fit a DOS 8.3 name (8 + 1 + 3): SETUPS.SET has 10 and passes, while a longer
  // path is refused.
  if (chosen.size() > 12) {
    showMessage(d, "Invalid filename");
    return;
  }
  // The name is set before writeSetName, which receives nothing but d. It is kept even if the file
  // does not exist yet, so the next save goes to that name.
  d.settings.setupFileName = chosen;
  writeSetName(d);
  if (fileExists(d, chosen)) {
    if (loadSetup(d, chosen)) showMessage(d, "Settings loaded from " + chosen);
    else showMessage(d, "Cannot read setup file");
  }
}

}  // namespace

DesignerState secondMenu(Designer& d) {
  DesignerSettings& s = d.settings;
  std::vector<kit::MenuItem> items = {
      {kLines, "Screen lines", 'L', "", true},
      {kMemo, "Memo style", 'M', "", true},
      {kGap, "Prompt gap", 'G', "", true},
      {kFieldLimit, "Max fields per screen", 'F', "", true},
      {kAliasPaging, "New screen per alias", 'N', "", true},
      {kProcFiles, "Procedure file per screen", 'P', "", true},
      {kAuthor, "Author name", 'A', "", true},
      {kEditor, "Editor command", 'E', "", true},
      {kSave, "Save settings", 'S', "", true},
      {kSetup, "Setup file", 'U', "", true},
  };
  kit::LookGuard look(d.kit, dialogLook());
  kit::VerticalMenu menu(d.kit, " Options ", items, menuColours(d));
  kit::HelpPlace place(d.kit, help_topic::Options);
  // Comparing with the count at entry means that a full cycle from 25 through 43 and 50 back to 25
  // asks for no reset. It also catches a count changed by loading a setup file.
  int linesBefore = currentLines(s);
  for (;;) {
    // All the values are refreshed each round, because loading a setup file can change several at
    // once.
    menu.items[kLines - 1].value = std::to_string(currentLines(s));
    menu.items[kMemo - 1].value = std::to_string(s.memoStyle);
    menu.items[kGap - 1].value = std::to_string(s.promptGap);
    menu.items[kFieldLimit - 1].value = std::to_string(s.maxFieldsPerScreen);
    menu.items[kAliasPaging - 1].value = onOff(s.newScreenPerAlias);
    menu.items[kProcFiles - 1].value = onOff(s.procFilePerScreen);
    // The cut to 12 characters affects the menu text alone; the stored name stays whole.
    menu.items[kAuthor - 1].value = trim(s.authorName).substr(0, 12);
    menu.items[kEditor - 1].value = s.editorCommand.str().substr(0, 12);
    menu.items[kSetup - 1].value = s.setupFileName.str();
    if (d.display.mousePresent) d.platform.mouse.show();
    int lines = d.platform.screen.lines();
    int choice = menu.run(22, std::max(1, lines / 2 - 6));
    // Leaving the menu undoes nothing: the changes are already in the settings.
    if (choice == 0) break;
    switch (choice) {
      case kLines: {
        // The steps are 25, 43, 50 and back to 25; any other stored count also goes to 25.
        int next = currentLines(s) == 25 ? 43 : currentLines(s) == 43 ? 50 : 25;
        s.extendedLines = next != 25;
        s.selectedLines = static_cast<uint8_t>(next);
        break;
      }
      case kMemo:
        // Styles run from 1 to 4: 2 becomes 3, 4 wraps to 1, and a stored value outside the range,
        // such as 0, also restarts at 1.
        s.memoStyle =
            static_cast<uint8_t>(s.memoStyle >= 4 || s.memoStyle < 1 ? 1 : s.memoStyle + 1);
        break;
      // The gap runs from 0 to 9 and then wraps to 0.
      case kGap: s.promptGap = static_cast<uint8_t>(s.promptGap >= 9 ? 0 : s.promptGap + 1); break;
      case kFieldLimit:
        s.maxFieldsPerScreen =
            askMaxFields(d, s.maxFieldsPerScreen, 44, std::max(1, lines / 2 - 2));
        break;
      case kAliasPaging: s.newScreenPerAlias = !s.newScreenPerAlias; break;
      case kProcFiles: s.procFilePerScreen = !s.procFilePerScreen; break;
      case kAuthor: askAuthorName(d); break;
      case kEditor: editEditorCommand(d); break;
      case kSave: saveSettings(d); break;
      case kSetup: chooseSetupFile(d); break;
      default: break;
    }
  }
  if (currentLines(s) != linesBefore) {
    // The flag is needed besides the result, since the main menu ignores what secondMenu returns;
    // the main loop clears it after repainting.
    d.display.displayResetPending = true;
    return DesignerState::NewScreen;
  }
  return DesignerState::None;
}
