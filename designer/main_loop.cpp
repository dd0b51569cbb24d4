#include "designer/main_loop.h"

#include "designer/field_list_report.h"

#include <memory>

#include "common/layout_file.h"
#include "common/layout_file_v1.h"
#include "common/text_helpers.h"
#include "designer/dbf_input.h"
#include "designer/draw_screen.h"
#include "designer/field_properties_file.h"
#include "designer/edit_dispatch.h"
#include "designer/emergency_exit.h"
#include "designer/field_list_parser.h"
#include "designer/main_menu.h"
#include "designer/services.h"
#include "designer/startup.h"
#include "platform/platform.h"

namespace {

LayoutFileContext layoutContext(Designer& d) {
  return LayoutFileContext{
      d.layout,           d.settings,     d.display.dosMajor,
      d.edit.boxEditFlag, d.platform.dos, [&d](std::string_view text) { showMessage(d, text); }};
}

// A file that reads as a version 1 layout: main menu L takes version 2 only, and quendir
// converts it (read into a scratch layout: the designer's own stays as it is).
bool isVersion1Layout(Designer& d, std::string_view path) {
  if (IsVersion2File(d.platform.dos, path)) return false;
  auto scratch = std::make_unique<Layout>();
  DesignerSettings settings = d.settings;
  uint8_t dosMajor = d.display.dosMajor;
  bool flag = false;
  LayoutFileContext ctx{*scratch, settings,       dosMajor,
                        flag,     d.platform.dos, [](std::string_view) {}};
  return ReadLayoutFileV1(ctx, path);
}

// NAME.SLP beside the layout read; what it holds that does not fit the layout is told.
void readPropertiesOf(Designer& d, std::string_view layoutPath) {
  std::vector<std::string> problems;
  if (readLayoutProperties(d.platform.dos, layoutPath, d.layout, d.properties, problems)) return;
  PathParts parts = d.platform.dos.splitPath(propertyFileFor(d.platform.dos, layoutPath));
  std::string text = parts.name + parts.ext + ": " + problems.front();
  if (problems.size() > 1) text += " (and " + std::to_string(problems.size() - 1) + " more)";
  showMessage(d, text.substr(0, 76));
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
  d.properties.clear();
  L.dbfNames = names;
  L.dbfDirectory = dir;
  L.dbfDirSeparator = sep;
  e.currentScreen = e.parseScreen = 1;
  e.titleIndex = e.boxIndex = 0;
}

// What one choice of the main menu carries to the next one.
struct ChoiceState {
  bool haveMenuResult = false;  // the state came from the menu shown after a failed read
  bool unedited = false;        // the last read ended before the edit loop ran
  bool inputRead = false;       // the input of this choice was read
};

// Some input must exist: the field list, a named DBF or the layout source. A DBF once found
// counts until the next new layout.
bool someInputExists(Designer& d) {
  const DesignerSettings& s = d.settings;
  const Layout& L = d.layout;
  if (s.inputFromDbf)
    for (int n = 1; n <= kMaxDbfFiles; ++n)
      if (!L.dbfNames[n].empty() && fileExists(d, L.dbfDirectory.str() + L.dbfDirSeparator.str() +
                                                      L.dbfNames[n].str() + ".DBF"))
        d.edit.anyDbfExists = true;
  return fileExists(d, s.fieldListFile) || d.edit.anyDbfExists || fileExists(d, s.layoutSourceFile);
}

// The DBF input is turned into a field list; a layout file is read whole. False when the
// choice cannot go on to the edit loop.
bool prepareChosenInput(Designer& d, ChoiceState& choice) {
  DesignerSettings& s = d.settings;
  if (s.inputFromDbf && !s.inputFromLayout) return prepareDbfInput(d);
  if (!s.inputFromLayout) return true;
  showMessage(d, "Reading Input from Screen Layout File");
  clearScreenObjects(d);
  LayoutFileContext ctx = layoutContext(d);
  if (!ReadLayoutFile(ctx, s.layoutSourceFile)) {
    choice.inputRead = false;
    showMessage(d, "Error reading from SLF file");
    if (isVersion1Layout(d, s.layoutSourceFile)) {
      PathParts parts = d.platform.dos.splitPath(s.layoutSourceFile.str());
      showMessage(
          d,
          "A version 1 layout: convert it with quendir " + (parts.name + parts.ext).substr(0, 30),
          static_cast<uint16_t>(2 * s.messageTime));
    }
    choice.unedited = true;
    return false;
  }
  choice.inputRead = true;
  readPropertiesOf(d, s.layoutSourceFile);
  // An earlier end by a hangup left this layout's unsaved state beside it: said once.
  if (const std::string note = layoutEmergencyNote(d, s.layoutSourceFile.str()); !note.empty())
    showMessage(d, note.substr(0, 76), static_cast<uint16_t>(2 * s.messageTime));
  freshCanvas(d);
  return true;
}

// The field list read (a layout file's fields are in already), under the busy line.
void readFields(Designer& d, ChoiceState& choice) {
  EditState& e = d.edit;
  DesignerSettings& s = d.settings;
  e.titleIndex = d.layout.titleCount;
  e.boxIndex = d.layout.boxCount;
  showBusy(d, padRight(kBusyText, 80));
  e.editReady = false;
  if (s.inputFromLayout) {
    choice.inputRead = choice.inputRead && e.boxEditFlag;
  } else {
    if (!s.inputFromDbf) showMessage(d, "Reading Input from Text File");
    clearScreenObjects(d);
    choice.inputRead = readFieldList(d, s.fieldListFile);
  }
  hideBusy(d);
  // Every line left out or doubtful, in one window that stays until Esc.
  if (!s.inputFromLayout && !d.endNow) showFieldListReport(d, d.fieldListReport);
}

// The current screen drawn with the edit cursor in the middle. False (with the reason shown)
// when there is nothing to edit.
bool drawFirstScreen(Designer& d) {
  EditState& e = d.edit;
  showMessage(d, "Running Screen Edit Menu");
  e.parseScreen = e.currentScreen;
  if (d.layout.fieldCount == 0) {
    showMessage(d, "No data fields to display");
    return false;
  }
  d.kit.shadows = false;
  if (!drawScreen(d)) {
    d.platform.sound.sound(500, 200);
    showMessage(d, "Check Input File");
    showMessage(d, outsideReport(d), static_cast<uint16_t>(2 * d.settings.messageTime));
    return false;
  }
  e.currentItem = 1;
  e.cursorX = static_cast<uint8_t>(d.display.screenColumns / 2 + 1);
  e.cursorY = static_cast<uint8_t>(d.display.screenLines / 2 + 1);
  return true;
}

enum class AfterEdit { ReadAgain, NextChoice, Leave };

// One round of reading the fields, drawing them and editing; the state it ends in says
// whether the fields are read again, a new choice is made or the designer ends.
AfterEdit readAndEdit(Designer& d, ChoiceState& choice) {
  EditState& e = d.edit;
  readFields(d, choice);
  if (d.endNow) return AfterEdit::Leave;
  if (!choice.inputRead) {
    showMessage(d, "Cannot read input file");
    e.state = mainMenu(d);
    // A new choice is read from the start, with its own preparation.
    choice.haveMenuResult = true;
    choice.unedited = true;
    return AfterEdit::NextChoice;
  }
  if (!drawFirstScreen(d)) {
    choice.unedited = true;
    return AfterEdit::NextChoice;
  }
  if (e.editReady) {
    runScreenEdit(d);
    if (d.endNow) return AfterEdit::Leave;
  }
  clearScreenObjects(d);
  releaseLayoutBlocks(d);
  if (e.state == DesignerState::Restart) {
    newLayout(d);
    return AfterEdit::NextChoice;
  }
  if (e.state == DesignerState::Quit) return AfterEdit::Leave;
  return AfterEdit::ReadAgain;
}

}  // namespace

void releaseLayoutBlocks(Designer& d) {
  Layout& L = d.layout;
  for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f) L.fields[f].prompt.reset();
  for (int i = 1; i <= L.titleCount && i <= kMaxTitles; ++i) L.titles[i].text.reset();
}

void mainLoop(Designer& d) {
  EditState& e = d.edit;
  newLayout(d);
  ChoiceState choice;
  for (;;) {
    if (!choice.haveMenuResult) e.state = mainMenu(d);
    choice.haveMenuResult = false;
    if (d.endNow) return;
    if (e.state == DesignerState::Quit) return;
    if (e.state == DesignerState::Restart) {
      newLayout(d);
      choice.unedited = false;
      continue;
    }
    if (choice.unedited) {
      dropUneditedLayout(d);
      choice.unedited = false;
    }
    if (!someInputExists(d)) continue;
    if (e.state == DesignerState::NewScreen || d.display.displayResetPending) {
      freshCanvas(d);
      d.display.displayResetPending = false;
    }
    if (!prepareChosenInput(d, choice)) continue;
    AfterEdit after = AfterEdit::ReadAgain;
    while (after == AfterEdit::ReadAgain) after = readAndEdit(d, choice);
    if (after == AfterEdit::Leave) return;
  }
}
