#include "designer/main_loop.h"

#include "common/layout_file.h"
#include "common/text_helpers.h"
#include "designer/dbf_input.h"
#include "designer/draw_screen.h"
#include "designer/edit_dispatch.h"
#include "designer/field_list_parser.h"
#include "designer/main_menu.h"
#include "designer/services.h"
#include "designer/startup.h"
#include "platform/platform.h"

namespace {

LayoutFileContext layoutContext(Designer& d) {
  return LayoutFileContext{d.layout, d.settings, d.display.dosMajor, d.edit.boxEditFlag, d.platform.dos,
                           [&d](std::string_view text) { showMessage(d, text); }};
}

void freshCanvas(Designer& d) {
  displayReset(d);
  d.platform.mouse.hide();
  paintBackground(d, d.settings.backgroundChar);
}

// What a read left that was never edited (the read failed, held no fields or could not be
// drawn) goes before the next choice is read: that read starts on screen 1 of one screen,
// as the first read of a new layout does, instead of after a failed read's screen count 0
// and screen number. The DBF names and directory the main menu just set stay.
void dropUneditedLayout(Designer& d) {
  Layout& L = d.layout;
  EditState& e = d.edit;
  clearScreenObjects(d);
  auto names = L.dbfNames;
  PString<50> dir = L.dbfDirectory;
  PString<1> sep = L.dbfDirSeparator;
  resetLayout(L);
  L.dbfNames = names;
  L.dbfDirectory = dir;
  L.dbfDirSeparator = sep;
  e.currentScreen = e.parseScreen = 1;
  e.titleIndex = e.boxIndex = 0;
}

}  // namespace

void releaseLayoutBlocks(Designer& d) {
  Layout& L = d.layout;
  for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f) L.fields[f].prompt.reset();
  for (int i = 1; i <= L.titleCount && i <= kMaxTitles; ++i) L.titles[i].text.reset();
}

void mainLoop(Designer& d) {
  EditState& e = d.edit;
  DesignerSettings& s = d.settings;
  Layout& L = d.layout;
  newLayout(d);
  bool haveMenuResult = false;  // the state came from the menu shown after a failed read
  bool unedited = false;        // the last read ended before the edit loop ran
  bool inputRead = false;       // the input of this pass was read
  for (;;) {
    // 1. Where the layout comes from.
    if (!haveMenuResult) e.state = mainMenu(d);
    haveMenuResult = false;
    if (d.endNow) return;
    if (e.state == DesignerState::Quit) return;
    if (e.state == DesignerState::Restart) { newLayout(d); unedited = false; continue; }
    if (unedited) {
      dropUneditedLayout(d);
      unedited = false;
    }
    // 2-3. Some input must exist.
    if (s.inputFromDbf)
      for (int n = 1; n <= kMaxDbfFiles; ++n)
        if (!L.dbfNames[n].empty() &&
            fileExists(d, L.dbfDirectory.str() + L.dbfDirSeparator.str() + L.dbfNames[n].str() + ".DBF"))
          e.anyDbfExists = true;
    if (!fileExists(d, s.fieldListFile) && !e.anyDbfExists && !fileExists(d, s.layoutSourceFile)) continue;
    // 4.
    if (e.state == DesignerState::NewScreen || d.display.displayResetPending) {
      freshCanvas(d);
      d.display.displayResetPending = false;
    }
    // 5. The input.
    if (s.inputFromDbf && !s.inputFromLayout) {
      if (!prepareDbfInput(d)) continue;
    } else if (s.inputFromLayout) {
      showMessage(d, "Reading Input from Screen Layout File");
      clearScreenObjects(d);
      LayoutFileContext ctx = layoutContext(d);
      if (!ReadLayoutFile(ctx, s.layoutSourceFile)) {
        inputRead = false;
        showMessage(d, "Error reading from SLF file");
        unedited = true;
        continue;
      }
      inputRead = true;
      freshCanvas(d);
    }
    // 6-14, again as long as the state asks to read the fields again.
    for (;;) {
      e.titleIndex = L.titleCount;
      e.boxIndex = L.boxCount;
      showBusy(d, padRight(kBusyText, 80));
      e.editReady = false;
      if (s.inputFromLayout) {
        inputRead = inputRead && e.boxEditFlag;
      } else {
        if (!s.inputFromDbf) showMessage(d, "Reading Input from Text File");
        clearScreenObjects(d);
        inputRead = readFieldList(d, s.fieldListFile);
      }
      hideBusy(d);
      if (d.endNow) return;
      if (!inputRead) {
        showMessage(d, "Cannot read input file");
        e.state = mainMenu(d);
        // A new choice is read from the start, with its own preparation.
        haveMenuResult = true;
        unedited = true;
        break;
      }
      showMessage(d, "Running Screen Edit Menu");
      e.parseScreen = e.currentScreen;
      if (L.fieldCount == 0) {
        showMessage(d, "No data fields to display");
        unedited = true;
        break;
      }
      d.kit.shadows = false;
      if (!drawScreen(d)) {
        d.platform.sound.sound(500, 200);
        showMessage(d, "Check Input File");
        unedited = true;
        break;
      }
      e.currentItem = 1;
      e.cursorX = static_cast<uint8_t>(d.display.screenColumns / 2 + 1);
      e.cursorY = static_cast<uint8_t>(d.display.screenLines / 2 + 1);
      if (e.editReady) {
        runScreenEdit(d);
        if (d.endNow) return;
      }
      clearScreenObjects(d);
      releaseLayoutBlocks(d);
      if (e.state == DesignerState::Restart) { newLayout(d); break; }
      if (e.state == DesignerState::Quit) return;
    }
  }
}
