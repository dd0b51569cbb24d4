/*
 * Runs the main menu and the dialogs that choose where the next layout comes from. Each chooser
 * works on local copies and writes the settings after its last question, so a false return leaves
 * the earlier input choice standing and mainMenu shows its menu again, while true ends the menu
 * with NewScreen. The choice travels in inputFromDbf, inputFromLayout and the file names beside
 * them, which the main loop reads next. The editor, options and help rows come back to the menu.
 */
#include "designer/main_menu.h"

#include <string>
#include <vector>

#include "common/text_helpers.h"
#include "designer/file_prompts.h"
#include "designer/options_menu.h"
#include "designer/pick_list.h"
#include "designer/help_topics.h"
#include "designer/services.h"
#include "designer/start_files.h"
#include "platform/kit/file_picker.h"
#include "platform/kit/vertical_menu.h"
#include "platform/platform.h"

namespace {

// The ids start at 1 because mainMenu takes a menu result of 0 as Quit.
enum MainItem { kField = 1, kDbf, kLayout, kEdit, kOptions, kHelp, kQuit };

constexpr int kDialogX = 28, kDialogY = 9;

}  // namespace

bool chooseFieldListFile(Designer& d) {
  PString<80> name = d.settings.fieldListFile;
  std::string chosen =
      askFileName(d, name, "*.TXT", kDialogX, kDialogY, true, true, d.settings.monoColours, true);
  // A blank name counts as a cancel, just like Escape.
  if (d.lineEditor.escaped || trim(chosen).empty()) return false;
  d.settings.fieldListFile = chosen;
  // With both flags off the main loop skips its preparation step and reads fieldListFile directly
  // as text.
  d.settings.inputFromDbf = false;
  d.settings.inputFromLayout = false;
  d.layoutFileChosen = false;
  return true;
}

bool chooseLayoutFile(Designer& d) {
  PString<80> name = d.settings.layoutSourceFile;
  std::string chosen =
      askFileName(d, name, "*.SLF", kDialogX, kDialogY, true, true, d.settings.monoColours, true);
  if (d.lineEditor.escaped || trim(chosen).empty()) return false;
  d.settings.layoutSourceFile = chosen;
  d.settings.layoutFile = chosen;
  d.layoutFileChosen = true;
  // The main loop tests inputFromLayout together with inputFromDbf, so each chooser sets both and
  // no flag from an earlier choice stays on.
  d.settings.inputFromLayout = true;
  d.settings.inputFromDbf = false;
  return true;
}

namespace {
// The window is exactly as wide as its text: 57 characters give left 40 - 28 = 12 and right 12 +
// 57 - 1 = 68. It stays up while the caller holds the handle.
kit::WindowHandle markingHint(Designer& d) {
  const std::string text = " F2/F3 mark or unmark, Enter takes the marked files, Esc ";
  kit::PickListColours c = listColours(d, d.settings.monoColours);
  kit::WindowSpec shape;
  shape.left = 40 - static_cast<int>(text.size()) / 2;
  shape.right = shape.left + static_cast<int>(text.size()) - 1;
  shape.top = shape.bottom = 18;
  shape.framed = false;
  shape.shadow = false;
  shape.windowAttr = shape.frameAttr = shape.headerAttr = c.window;
  kit::WindowHandle w = d.kit.openWindow(shape);
  if (w->shown()) w->writeText(1, 1, text, c.window);
  return w;
}
}  // namespace

bool chooseDbfFiles(Designer& d) {
  Layout& L = d.layout;
  PString<80> dir = L.dbfDirectory.view();
  // A true answer here abandons the choice, the reverse of the choosers in this file, where true
  // means an input was taken.
  if (askDirectory(d, dir, 8, kDialogY, 4, d.settings.monoColours)) return false;
  std::string dirText = trim(dir);
  // The main loop carries dbfDirectory in a PString<50>, while the dialog's buffer has room for
  // 80, so a longer name is refused before the search.
  if (dirText.size() > 50) {
    showMessage(d, "Directory name too long");
    return false;
  }
  // With no directory the pattern must stay "*.DBF"; a leading backslash would search the root
  // instead of the current directory.
  std::string sep = dirText.empty() ? "" : "\\";
  std::vector<kit::FileEntry> found =
      kit::listDirectory(d.platform.dos, dirText + sep + "*.DBF", 0x27);
  std::vector<std::string> names;
  for (const auto& e : found)
    if (!e.directory) names.push_back(e.name);
  if (names.empty()) {
    showMessage(d, "No DBF files in this directory");
    return false;
  }

  // The marks live outside the loop, so they survive the round that follows a selection of too
  // many files.
  std::vector<uint8_t> marks;
  PickListState& p = d.pick;
  kit::HelpPlace place(d.kit, help_topic::DbfFiles);
  std::vector<std::string> chosen;
  bool picked = false;
  int start = 1;
  for (;;) {
    // The state is shared through d.pick, so each round sets it up afresh; marks and start alone
    // carry over from the round before.
    p = PickListState{};
    // Rows are numbered from 1 while names counts from 0, and a row outside the list gives an
    // empty text.
    p.itemText = [&names](int i) {
      return i >= 1 && i <= static_cast<int>(names.size()) ? names[static_cast<size_t>(i - 1)]
                                                           : std::string();
    };
    p.markingOn = true;
    p.scrollBarOn = true;
    p.markBits = &marks;
    // The count has 16 bits: without the cap, 65536 files would wrap to 0.
    p.pickCount = static_cast<uint16_t>(std::min<size_t>(names.size(), 0xFFFF));
    // The keys of the marking list, on a line of its own under it.
    kit::WindowHandle hint = markingHint(d);
    uint16_t key = 0;
    picked = pickList(d, 30, 5, 50, 16, start, key);
    hint.reset();
    chosen.clear();
    if (picked) {
      // Marks win over the highlighted row. With rows 2 and 5 marked and the bar on 7, files 2 and
      // 5 are taken; with no marks, file 7 is. This has to run before markBits is cleared below.
      for (int i = 1; i <= p.pickCount; ++i)
        if (isMarked(d, i)) chosen.push_back(names[static_cast<size_t>(i - 1)]);
      if (chosen.empty()) chosen.push_back(names[static_cast<size_t>(p.pickCurrent - 1)]);
    }
    start = p.pickCurrent;
    // Both members refer to locals of this function, and d.pick outlives them, so they are cleared
    // on the way out of each round.
    p.markBits = nullptr;
    p.itemText = nullptr;
    if (!picked || chosen.size() <= static_cast<size_t>(kMaxDbfFiles)) break;
    // Too many: said, and back to the list with the marks as they were.
    showMessage(d, "At most 20 DBF files can be taken");
  }
  if (!picked) return false;
  // The names are checked into a vector of their own, so one bad name rejects the whole selection
  // before the layout is touched.
  std::vector<std::string> bases;
  for (const auto& n : chosen) {
    PathParts parts = d.platform.dos.splitPath(n);
    if (parts.name.size() > 8 || parts.name.empty()) {
      showMessage(d, "DBF name longer than 8 characters: " + parts.name.substr(0, 40));
      return false;
    }
    bases.push_back(parts.name);
  }

  PString<80> out = trim(d.settings.fieldListFile).empty() ? PString<80>("DBFIELDS.TXT")
                                                           : d.settings.fieldListFile;
  // The stored list name is offered again only if the last input was DBF files too. Otherwise it
  // may name the user's own text list, which the generated one should not replace by default.
  if (!d.settings.inputFromDbf) out = "DBFIELDS.TXT";
  std::string listName =
      askFileName(d, out, "*.TXT", kDialogX, kDialogY, false, false, d.settings.monoColours, true);
  if (d.lineEditor.escaped || trim(listName).empty()) return false;
  // The list is written from the tables: a file of that name is replaced only when the user
  // says so, as generated code is.
  if (fileExists(d, listName)) {
    const std::string q = "Replace " + trim(listName).substr(0, 40) + " (Y/N)?";
    const int col = d.display.screenColumns / 2 - static_cast<int>(q.size()) / 2;
    if (askYesNo(d, q, col, d.display.screenLines / 2, true) != Answer::Yes) return false;
  }

  // Clearing all the slots first keeps old names from mixing in: after five files, a choice of two
  // would otherwise leave slots 3 to 5 filled. The slots count from 1, bases from 0.
  for (int n = 1; n <= kMaxDbfFiles; ++n) L.dbfNames[n] = "";
  for (size_t i = 0; i < bases.size(); ++i) L.dbfNames[static_cast<int>(i) + 1] = bases[i];
  L.dbfDirectory = dirText;
  L.dbfDirSeparator = sep;
  d.settings.fieldListFile = listName;
  d.settings.inputFromDbf = true;
  d.settings.inputFromLayout = false;
  d.layoutFileChosen = false;
  return true;
}

void editTextFile(Designer& d) {
  PString<80> name;
  std::string chosen =
      askFileName(d, name, "*.*", kDialogX, kDialogY, true, false, d.settings.monoColours, true);
  if (d.lineEditor.escaped || trim(chosen).empty()) return;
  // A name starting with "-" would read as an option to the editor.
  if (chosen.front() == '-') chosen = "./" + chosen;
  // The user's command words, then the file name as one word whatever it holds.
  std::vector<std::string> words = splitCommandLine(d.settings.editorCommand.str());
  words.push_back(chosen);
  Screen& s = d.platform.screen;
  // The editor draws over the same screen, so the cells are kept before it runs and put back
  // before its output is shown.
  std::vector<Cell> saved = s.snapshot();
  const std::string said = runChildWords(d, words);
  s.restore(saved);
  showChildOutput(d, said);
}

DesignerState mainMenu(Designer& d) {
  std::vector<kit::MenuItem> items = {
      {kField, "Field list file", 'F', "", true},
      {kDbf, "DBF files", 'D', "", true},
      {kLayout, "Layout file", 'L', "", true},
      {kEdit, "Edit a text file", 'E', "", true},
      {kOptions, "Options", 'O', "", true},
      {kHelp, "Help", 'H', "", true},
      {kQuit, "Quit", 'Q', "", true},
  };
  kit::LookGuard look(d.kit, dialogLook());
  kit::VerticalMenu menu(d.kit, " Screen Designer " + d.settings.versionText.str(), items,
                         menuColours(d));
  // The dialogs the menu opens name their own places; anything else is about the main menu.
  kit::HelpPlace place(d.kit, help_topic::MainMenu);
  if (!d.startFiles.empty()) {
    // The start files are taken out of d before they are opened, so a later call of mainMenu does
    // not open them again. If opening fails, the menu appears as usual.
    const std::vector<std::string> files = std::move(d.startFiles);
    d.startFiles.clear();
    if (openStartFiles(d, files)) return DesignerState::NewScreen;
  }
  for (;;) {
    if (d.display.mousePresent) d.platform.mouse.show();
    int lines = d.platform.screen.lines();
    // On 25 lines the menu starts at row 12 - 5 = 7; the lower bound of 1 matters on screens of
    // fewer than 12 lines.
    int choice = menu.run(30, std::max(1, lines / 2 - 5));
    switch (choice) {
      case kField:
        if (chooseFieldListFile(d)) return DesignerState::NewScreen;
        break;
      case kDbf:
        if (chooseDbfFiles(d)) return DesignerState::NewScreen;
        break;
      case kLayout:
        if (chooseLayoutFile(d)) return DesignerState::NewScreen;
        break;
      case kEdit:
        if (commandAvailable(d, d.settings.editorCommand, "Editor")) editTextFile(d);
        break;
      // The result is dropped here: a changed line count reaches the main loop through
      // displayResetPending.
      case kOptions: secondMenu(d); break;
      case kHelp:
        if (commandAvailable(d, helpCommandLine(d), "Help viewer")) runHelp(d);
        break;
      case 0:
      case kQuit: return DesignerState::Quit;
      default: break;
    }
  }
}
