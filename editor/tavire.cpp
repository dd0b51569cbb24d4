#include "editor/tavire.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

#include "editor/command_codes.h"
#include "editor/memo_engine.h"
#include "editor/tavire_program.h"
#include "editor/tavire_screen.h"
#include "editor/text_file.h"
#include "platform/platform.h"

namespace {

constexpr uint16_t kBufferSize = 65521;
using namespace tavire_cmd;

// The rows tavire uses: as many as the terminal has (the screen grows to a taller terminal,
// and a shorter one gets a window that fits it, down to the 20 rows a viewport needs), or the
// screen's lines when the terminal's size is not known.
int rowsToUse(Platform& p, int screenLinesAtStart) {
  constexpr int kFewestRows = 20;
  int rows = 0, columns = 0;
  if (!p.terminalSize(rows, columns) || rows < kFewestRows) return p.screen.lines();
  p.screen.setSize(std::clamp(rows, screenLinesAtStart, Screen::kMaxLines), p.screen.columns());
  return std::min(rows, p.screen.lines());
}

std::string dosErrorText(int code) {
  switch (code) {
    case dos_error::FileNotFound: return "file not found";
    case dos_error::PathNotFound: return "path not found";
    case dos_error::AccessDenied: return "access denied or not a file";
    case dos_error::TooManyOpenFiles: return "too many open files";
    case dos_error::DiskReadError: return "read error";
    case dos_error::DiskWriteError: return "disk full";
    default: return "DOS error " + std::to_string(code);
  }
}

std::string loadFailureText(uint8_t result, const std::string& name, uint32_t size, int dosError,
                            uint16_t bufferSize) {
  std::string why;
  switch (result) {
    case load_result::CannotOpen: why = "cannot open the file (" + dosErrorText(dosError) + ")"; break;
    case load_result::PathNotFound: why = "path not found"; break;
    case load_result::ReadError: why = "read error (" + dosErrorText(dosError) + ")"; break;
    case load_result::TooLarge:
      why = "file too large to edit (" + std::to_string(size) + " bytes; at most " +
            std::to_string(bufferSize - 1) + " fit)";
      break;
    case load_result::CloseError: why = "error closing the file"; break;
    default: why = "cannot load the file"; break;
  }
  return "tavire: " + name + ": " + why;
}

// The last path component: the message line has 80 columns.
std::string shortName(const std::string& path) {
  size_t sep = path.find_last_of("\\/");
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string saveFailureText(uint8_t result, const SaveReport& rep, const std::string& name) {
  std::string why = result == save_result::CannotCreate ? "cannot create the file"
                    : result == save_result::WriteError ? "write error"
                                                        : "close error";
  // The file is named at the end of the line already.
  std::string failure = rep.failure;
  if (const std::string own = shortName(name) + ": "; failure.starts_with(own)) failure.erase(0, own.size());
  if (!failure.empty()) why += " (" + failure + ")";
  else if (rep.dosError) why += " (" + dosErrorText(rep.dosError) + ")";
  std::string kept = rep.previousInPlace ? shortName(name) + " is unchanged"
                                         : "old text kept in " + shortName(rep.backupName);
  // What was kept matters more than the hint to press a key, on an 80-column line.
  std::string s = "NOT SAVED: " + why + "; " + kept + ". Press any key...";
  if (s.size() > 80) s = "NOT SAVED: " + why + "; " + kept + ".";
  if (s.size() > 80) s = "NOT SAVED: " + why + ". Press any key...";
  return s;
}

// Saves; true when the file is written. A failure is shown and waits for a key.
bool saveFile(Tavire& t, TavireScreen& screen) {
  // Another program may have written the file since: its text would be lost unasked.
  FileStamp now;
  if (t.stamped && t.platform.dos.stampOf(t.fileName, now) && !(now == t.loadedStamp) &&
      !screen.askYesNo("changed by another program: save anyway (Y/N)?"))
    return false;
  t.platform.screen.clear();
  screen.showMessage("Saving file...");
  SaveReport rep;
  uint8_t result = SaveTextFile(t.platform.dos, t.state, t.fileName, true, &rep);
  t.platform.clock.delay(500);
  screen.clearMessage();
  if (result == save_result::Saved) {
    t.stamped = t.platform.dos.stampOf(t.fileName, t.loadedStamp);
    // The backup went under another name (NAME.BAK holds another file): the user is told.
    if (!rep.notice.empty()) {
      screen.showMessage(("Saved; " + rep.notice).substr(0, 62) + ". Press any key...");
      while (t.platform.keyboard.keyPressed()) t.platform.keyboard.readKey();
      t.engine.KeyReader();
      screen.clearMessage();
    }
    return true;
  }
  screen.showMessage(saveFailureText(result, rep, t.fileName));
  while (t.platform.keyboard.keyPressed()) t.platform.keyboard.readKey();
  t.engine.KeyReader();
  screen.clearMessage();
  return false;
}

void editFile(Tavire& t) {
  Platform& p = t.platform;
  t.engine.ViewOnly = t.viewOnly;
  t.buffer.assign(kBufferSize, 0);
  if (t.fileName.empty()) return;

  uint32_t fileSize = 0;
  int dosError = 0;
  t.stamped = p.dos.stampOf(t.fileName, t.loadedStamp);
  uint8_t loaded = LoadTextFile(p.dos, t.buffer.data(), kBufferSize, t.fileName, fileSize, &t.form, &dosError,
                                t.engine.MaxLineLength);
  if (loaded != load_result::Loaded) {
    // Nothing was drawn; the program ends with the screen as it was, and says why.
    t.err << loadFailureText(loaded, t.fileName, fileSize, dosError, kBufferSize) << '\n';
    t.err.flush();
    return;
  }
  // A file the buffer cannot hold unchanged is only shown, unless the user asks to edit it.
  if (!t.form.cannotHold.empty() && !t.viewOnly) {
    t.viewOnly = t.forcedView = true;
    t.engine.ViewOnly = true;
  }

  const TavireColours colours = TavireColours::forDisplay(p.screen.monochrome());
  TavireScreen screen(p, colours);
  t.engine.StatusHook = [&](EditorState& s) { screen.drawStatus(s, t.viewOnly, t.forcedView); };
  t.engine.ErrorHook = [&](EditorState&, int code) {
    screen.showMessage(engineErrorText(code));
    while (p.keyboard.keyPressed()) p.keyboard.readKey();
    p.mouse.clearClicks();
    t.engine.KeyReader();
    screen.clearMessage();
  };

  if (p.mouse.reset()) {
    p.mouse.setCursorCell(0x04, colours.mouse);
    p.mouse.show();
    t.engine.EnableEditorMouse();
  }

  KeyTable& table = t.engine.KeyTable;
  const uint16_t ctrlK = 0x250B, ctrlS = 0x1F13, ctrlX = 0x2D18, ctrlQ = 0x1011;
  BindKeys(table, KeyTable::kCapacity, SaveContinue, 2, ctrlK, ctrlS);
  BindKeys(table, KeyTable::kCapacity, SaveContinue, 1, 0x3C00);
  BindKeys(table, KeyTable::kCapacity, SaveExit, 2, ctrlK, ctrlX);
  BindKeys(table, KeyTable::kCapacity, SaveExit, 1, 0x3B00);
  BindKeys(table, KeyTable::kCapacity, Quit, 2, ctrlK, ctrlQ);
  BindKeys(table, KeyTable::kCapacity, Quit, 1, 0x3E00);
  bindTavireKeys(t.engine);
  // ^L is find again here: ^N repaints the whole screen, wherever the editor waits for a key.
  p.repaintKey = keys::ctrl('N');

  const int screenLinesAtStart = p.screen.lines();
  const int h = rowsToUse(p, screenLinesAtStart), w = Screen::kColumns;
  screen.setHelpRow(h);
  t.engine.SetupEditor(1, 3, 80, h - 1, colours.text, colours.control, true, true, true, 8, w - 2,
                       32767, kBufferSize, t.buffer.data());
  // A resized terminal gets the window at its new height at once.
  p.onResize = [&] {
    const int rows = rowsToUse(p, screenLinesAtStart);
    p.screen.fill(rows + 1, 1, p.screen.lines(), p.screen.columns(), ' ', 0x07);
    screen.setHelpRow(rows);
    t.engine.ResizeWindow(rows - 1);
    if (t.engine.StatusHook) t.engine.StatusHook(t.state);
  };
  t.engine.BlockAttr = colours.block;
  applyForm(t.state, t.form);
  screen.clearMessage();
  if (t.forcedView) screen.showNote(t.form.cannotHold);

  for (;;) {
    uint8_t command = t.engine.RunEditor();
    t.lastCommand = command;
    if (command >= Find && command <= EditAnyway) {
      runProgramCommand(t, screen, command);
      continue;
    }
    if (t.viewOnly) {
      if (command == cmd::Quit || command == SaveExit) break;
      continue;
    }
    if (command == SaveContinue || command == SaveExit) {
      // A save that failed never ends the program: the text would be lost.
      if (!saveFile(t, screen)) continue;
      t.engine.textSaved();
      if (command == SaveExit) break;
    } else if (command == cmd::Quit || command == Quit) {
      if (!t.state.Modified || screen.askYesNo("File modified. Quit anyway?")) break;
    }
  }

  p.onResize = nullptr;
  p.repaintKey = 0;
  p.mouse.hide();
  p.screen.clear();
}

}  // namespace

int runTavire(Platform& platform, const std::vector<std::string>& args, std::ostream& out,
              std::ostream& err) {
  if (args.empty() || args[0].empty()) {
    out << "TAVIRE  <filename>\n\n\n";
    out.flush();
    return 0;
  }
  auto t = std::make_unique<Tavire>(platform, err);
  t->fileName = args[0];
  t->viewOnly = args.size() > 1 && !args[1].empty() && (args[1][0] == 'V' || args[1][0] == 'v');
  if (!t->viewOnly && !platform.dos.exists(t->fileName)) {
    // No file is made for a run that could never take a key.
    if (!platform.backend.hasDisplay()) {
      err << "tavire: " << platform.backend.noDisplayReason() << "\n";
      err.flush();
      return 1;
    }
    DosFile f(platform.dos);
    if (f.create(t->fileName)) f.close();  // a failure shows when loading
  }
  editFile(*t);
  return 0;
}

int runTavire(Platform& platform, const std::vector<std::string>& args) {
  return runTavire(platform, args, std::cout, std::cerr);
}
