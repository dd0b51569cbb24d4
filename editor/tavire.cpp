#include "editor/tavire.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "editor/command_codes.h"
#include "editor/hold_check.h"
#include "editor/memo_engine.h"
#include "editor/tavire_program.h"
#include "editor/tavire_screen.h"
#include "editor/text_file.h"
#include "common/program_info.h"
#include "common/stream_text_out.h"
#include "platform/dos/replacing_file.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/text/cp437.h"

namespace {

using namespace tavire_cmd;

// The rows tavire uses (and the columns: the terminal's width): as many as the terminal has (the screen grows to a taller terminal,
// and a shorter one gets a window that fits it, down to the 20 rows a viewport needs), or the
// screen's lines when the terminal's size is not known.
// The window's corners are bytes.
constexpr int kMostColumns = std::min(255, Screen::kMaxColumns);

int rowsToUse(Platform& p, int screenLinesAtStart) {
  constexpr int kFewestRows = 20;
  int rows = 0, columns = 0;
  if (!p.terminalSize(rows, columns) || rows < kFewestRows) return p.screen.lines();
  // A wider terminal gets a wider text area; a narrower one is shown through the viewport.
  p.screen.setSize(std::clamp(rows, screenLinesAtStart, Screen::kMaxLines),
                   std::clamp(columns, Screen::kColumns, kMostColumns));
  return std::min(rows, p.screen.lines());
}

std::string dosErrorText(DosResult code) {
  switch (code) {
    case DosResult::FileNotFound: return "file not found";
    case DosResult::PathNotFound: return "path not found";
    case DosResult::AccessDenied: return "access denied or not a file";
    case DosResult::TooManyOpenFiles: return "too many open files";
    case DosResult::DiskReadError: return "read error";
    case DosResult::DiskWriteError: return "disk full";
    default: return "DOS error " + std::to_string(dosCode(code));
  }
}

std::string loadFailureText(const TextLoad& load, const std::string& name, uint32_t limit,
                            bool viewing) {
  std::string why(describe(load.code));
  switch (load.code) {
    case TextLoadCode::CannotOpen:
    case TextLoadCode::ReadError: why += " (" + dosErrorText(load.dosError) + ")"; break;
    case TextLoadCode::TooLarge:
      why += std::string(" to ") + (viewing ? "view" : "edit") + " (" +
             withThousands(static_cast<long>(load.fileSize)) + " bytes";
      if (load.form.heldSize > load.fileSize)
        why += ", " + withThousands(static_cast<long>(load.form.heldSize)) +
               " with CR LF line ends";
      why += "; at most " + withThousands(static_cast<long>(limit) - 1) + " fit";
      if (!viewing) why += "; view mode (V) takes more";
      why += ")";
      break;
    default: break;
  }
  return "tavire: " + name + ": " + why;
}

// The last path component: the message line has 80 columns.
std::string shortName(const std::string& path) {
  size_t sep = path.find_last_of("\\/");
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string saveFailureText(TextSaveCode result, const SaveReport& rep, const std::string& name) {
  std::string why(describe(result));
  // The file is named at the end of the line already.
  std::string failure = rep.failure;
  if (const std::string own = shortName(name) + ": "; failure.starts_with(own))
    failure.erase(0, own.size());
  if (!failure.empty()) why += " (" + failure + ")";
  else if (rep.dosError != DosResult::Ok) why += " (" + dosErrorText(rep.dosError) + ")";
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
  // A file that was not there at the start may have been made meanwhile by someone else.
  if (t.newFile && t.platform.dos.exists(t.fileName) &&
      !screen.askYesNo("made by another program meanwhile: replace it (Y/N)?"))
    return false;
  // The text stays in view while the message shows.
  screen.showMessage("Saving file...");
  SaveReport rep;
  const TextSaveCode result = SaveTextFile(t.platform.dos, t.state, t.fileName, true, &rep);
  t.platform.clock.delay(500);
  screen.clearMessage();
  if (result == TextSaveCode::Saved) {
    t.newFile = false;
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

// The form of a file the editor makes: a Linux text (LF, UTF-8, no end byte), or a DOS one
// (CR LF, CP437, a final 0x1A) when TAVIRE_DOS_TEXT asks for it.
TextFileForm newFileForm(const Dos& dos) {
  TextFileForm form;
  const std::string dosText = dos.getEnv("TAVIRE_DOS_TEXT");
  if (!dosText.empty() && dosText != "0") {
    form.lineEnds = LineEnds::CrLf;
    form.endMark = true;
  } else {
    form.lineEnds = LineEnds::Lf;
    form.encoding = user_text::Encoding::Utf8;
  }
  return form;
}

// The 8-bit set from TAVIRE_CHARSET (CP437 without it); what the message line says at open
// about it, or "".
std::string chooseCharset(Tavire& t) {
  const std::string setting = t.platform.dos.getEnv("TAVIRE_CHARSET");
  std::string note;
  if (!setting.empty()) {
    if (auto c = parseCharset(setting)) t.charset = *c;
    else
      note = "TAVIRE_CHARSET=" + setting +
             " is no set this editor knows (cp437, latin1, latin9, cp850). ";
  }
  t.cells.clear();
  for (int b = 0; b < 256; ++b) t.cells.push_back(charsetCell(t.charset, static_cast<uint8_t>(b)));
  if (t.form.eightBit)
    note += "Not UTF-8: shown in " + charsetName(t.charset) +
            (t.charset == Charset::Cp437 ? " (TAVIRE_CHARSET chooses another)" : "");
  return note;
}

// The byte a typed key puts into the text, in the text's own character set; a refusal says why.
bool typedByte(Tavire& t, TavireScreen& screen, uint16_t key, uint8_t& byte) {
  const bool utf8 = t.state.encoding == user_text::Encoding::Utf8;
  const std::string set =
      utf8 || t.charset == Charset::Cp437 ? "this editor's character set" : charsetName(t.charset);
  if (key == keys::Unmapped) {
    const char32_t cp = t.platform.keyboard.lastUnmapped;
    if (!utf8) {
      if (auto b = charsetFromUnicode(t.charset, cp)) {
        byte = *b;
        return true;
      }
    }
    screen.showNote(user_text::codePointName(cp) + " has no place in " + set + ": not typed");
    return false;
  }
  if (byte < 0x80 || utf8 || t.charset == Charset::Cp437) return true;
  if (auto b = charsetFromUnicode(t.charset, cp437::toUnicode(byte))) {
    byte = *b;
    return true;
  }
  screen.showNote(std::string(1, static_cast<char>(byte)) + " (" +
                  user_text::codePointName(cp437::toUnicode(byte)) + ") has no place in " + set +
                  ": not typed");
  return false;
}

// The text to edit into held: the file's, or none for a new file. False when the file cannot
// be loaded: nothing was drawn, the program ends with the screen as it was and says why.
bool loadText(Tavire& t, uint32_t limit, std::string& held) {
  Dos& dos = t.platform.dos;
  if (t.newFile) {
    t.form = newFileForm(dos);
    return true;
  }
  t.stamped = dos.stampOf(t.fileName, t.loadedStamp);
  TextLoad load = LoadTextFile(
      dos, {.name = t.fileName, .capacity = limit, .maxLineLength = t.engine.MaxLineLength},
      held);
  t.form = load.form;
  if (load.loaded()) return true;
  t.err << loadFailureText(load, t.fileName, limit, t.viewOnly) << '\n';
  t.err.flush();
  return false;
}

// What the loaded file leaves to the editor: the line ends of a file without any, and view
// mode for a file the buffer cannot hold unchanged (unless the user asks to edit it).
void settleForm(Tavire& t) {
  // A file of one line (or none) has no line ends of its own: the lines added get a new file's.
  if (!t.newFile && !t.form.anyLineEnd) {
    const TextFileForm fresh = newFileForm(t.platform.dos);
    t.form.lineEnds = fresh.lineEnds;
    if (!t.form.eightBit && t.form.encoding == user_text::Encoding::Bytes &&
        t.form.cannotHold.empty())
      t.form.encoding = fresh.encoding;
  }
  if (!t.form.cannotHold.empty() && !t.viewOnly) {
    t.viewOnly = t.forcedView = true;
    t.engine.ViewOnly = true;
  }
}

// The engine's calls into the program: the status line, refusals, the bytes typed keys give.
void connectHooks(Tavire& t, TavireScreen& screen) {
  Platform& p = t.platform;
  t.engine.StatusHook = [&](EditorState& s) { screen.drawStatus(s, t.viewOnly, t.forcedView); };
  t.engine.ErrorHook = [&](EditorState&, EngineError e) {
    // A refusal says why and lets the next key go on editing.
    if (isNote(e)) {
      screen.showNote(engineErrorText(e));
      return;
    }
    screen.showMessage(engineErrorText(e));
    while (p.keyboard.keyPressed()) p.keyboard.readKey();
    p.mouse.clearClicks();
    t.engine.KeyReader();
    screen.clearMessage();
  };
  t.engine.TypedByte = [&](uint16_t key, uint8_t& byte) { return typedByte(t, screen, key, byte); };
}

// The mouse when there is one, and the program's keys.
void setUpInput(Tavire& t, const TavireColours& colours) {
  Platform& p = t.platform;
  p.keyboard.takesUnmapped = true;
  if (p.mouse.reset()) {
    p.mouse.setCursorCell(0x04, colours.mouse);
    p.mouse.show();
    t.engine.EnableEditorMouse();
  }
  bindTavireKeys(t.engine);
  // ^L is find again here: ^N repaints the whole screen, wherever the editor waits for a key.
  p.repaintKey = keys::ctrl('N');
}

// The text in a window as wide and tall as the terminal, between the status line and the
// help line; a resized terminal gets the window at its new height at once.
void openWindow(Tavire& t, TavireScreen& screen, const TavireColours& colours, uint32_t limit,
                std::string_view held, int screenLinesAtStart) {
  Platform& p = t.platform;
  const int h = rowsToUse(p, screenLinesAtStart), w = p.screen.columns();
  screen.setHelpRow(h);
  screen.setFileName(t.fileName);
  // Lines are counted as far as a position can: a long file is no reason to refuse lines.
  const EditorSetup setup{.window = {1, 3, w, h - 1},
                          .textAttr = colours.text,
                          .ctrlAttr = colours.control,
                          .insertMode = true,
                          .indentMode = true,
                          .wordWrap = true,
                          .tabWidth = 8,
                          .margin = w - 2,
                          .maxLines = 0x7FFFFFFF};
  t.engine.SetupEditor(setup, held, limit);
  p.onResize = [&p, &t, &screen, screenLinesAtStart] {
    const int rows = rowsToUse(p, screenLinesAtStart);
    p.screen.fill(rows + 1, 1, p.screen.lines(), p.screen.columns(), ' ', 0x07);
    screen.setHelpRow(rows);
    t.engine.ResizeWindow(rows - 1, p.screen.columns());
    if (t.engine.StatusHook) t.engine.StatusHook(t.state);
  };
}

// What the message line says at once, or "": the first save would be the first to find out.
std::string openingNote(Tavire& t, const std::string& charsetNote) {
  std::string note = t.forcedView ? t.form.cannotHold : charsetNote;
  if (!t.forcedView && !t.viewOnly && !t.newFile &&
      replaceProblem(t.platform.dos, t.fileName) == "is read-only")
    note = "read-only: " + t.fileName + " cannot be written" + (note.empty() ? "" : "; " + note);
  if (const std::string left = emergencyNote(t); !left.empty())
    note = note.empty() ? left : left + "; " + note;
  return note;
}

// True when the command that left the edit cycle ends the session. In view mode quit and
// save-and-exit end it and nothing is saved or asked.
bool endsSession(Tavire& t, TavireScreen& screen, uint8_t command) {
  if (t.viewOnly) return command == cmd::Quit || command == SaveExit;
  if (command == SaveContinue || command == SaveExit) {
    // A save that failed never ends the program: the text would be lost.
    if (!saveFile(t, screen)) return false;
    t.engine.textSaved();
    return command == SaveExit;
  }
  if (command == cmd::Quit || command == Quit)
    return !t.state.Modified || screen.askYesNo("File modified. Quit anyway (Y/N)?");
  return false;
}

void editUntilDone(Tavire& t, TavireScreen& screen) {
  for (;;) {
    const uint8_t command = t.engine.RunEditor();
    t.lastCommand = command;
    if (command >= Find && command <= EditAnyway) runProgramCommand(t, screen, command);
    else if (endsSession(t, screen, command)) return;
  }
}

// The terminal as the editor found it, for the shell or the program that started it.
void closeWindow(Platform& p, int screenColumnsAtStart) {
  p.onResize = nullptr;
  p.keyboard.takesUnmapped = false;
  p.repaintKey = 0;
  p.mouse.hide();
  p.screen.clear();
  p.screen.setSize(p.screen.lines(), screenColumnsAtStart);
}

// False when the file could not be loaded.
bool editFile(Tavire& t) {
  Platform& p = t.platform;
  t.engine.ViewOnly = t.viewOnly;
  if (t.fileName.empty()) return true;
  const uint32_t limit = t.viewOnly ? t.limits.view : t.limits.edit;
  std::string held;
  if (!loadText(t, limit, held)) return false;
  settleForm(t);

  const std::string charsetNote = chooseCharset(t);
  if (t.charset != Charset::Cp437 && t.form.encoding == user_text::Encoding::Bytes)
    t.engine.cellMap = t.cells.data();
  const TavireColours colours = TavireColours::forDisplay(p.screen.monochrome());
  TavireScreen screen(p, colours);
  connectHooks(t, screen);
  setUpInput(t, colours);
  const int screenLinesAtStart = p.screen.lines(), screenColumnsAtStart = p.screen.columns();
  openWindow(t, screen, colours, limit, held, screenLinesAtStart);
  std::string().swap(held);
  t.engine.BlockAttr = colours.block;
  applyForm(t.state, t.form);
  screen.clearMessage();
  if (const std::string note = openingNote(t, charsetNote); !note.empty()) screen.showNote(note);

  // A hangup or termination meanwhile saves the unsaved text beside the file.
  p.setEndSignalHandler([&t](int) { return saveForEmergency(t); });
  struct EndSignalScope {
    Platform& p;
    ~EndSignalScope() { p.setEndSignalHandler(nullptr); }
  } endSignalScope{p};
  editUntilDone(t, screen);
  closeWindow(p, screenColumnsAtStart);
  return true;
}

}  // namespace

int runTavire(Platform& platform, const std::vector<std::string>& args, TextOut& out,
              TextOut& err, const TavireLimits& limits) {
  if (args.empty() || args[0].empty()) {
    out << "TAVIRE  <filename>\n\n\n";
    out.flush();
    return 0;
  }
  auto t = std::make_unique<Tavire>(platform, err);
  t->fileName = args[0];
  t->limits = limits;
  t->viewOnly = args.size() > 1 && !args[1].empty() && (args[1][0] == 'V' || args[1][0] == 'v');
  uint8_t attr = 0;
  if (!t->viewOnly && platform.dos.getAttributes(t->fileName, attr) == DosResult::FileNotFound) {
    // No file is made for a run that could never take a key.
    if (!platform.backend.hasDisplay()) {
      err << "tavire: " << platform.backend.noDisplayReason() << "\n";
      err.flush();
      return 1;
    }
    // The first save makes the file, so quitting leaves nothing behind. A missing directory
    // or a directory of that name is told by the load below.
    t->newFile = true;
  }
  return editFile(*t) ? kExitOk : kExitFailed;
}

int runTavire(Platform& platform, const std::vector<std::string>& args, std::ostream& out,
              std::ostream& err, const TavireLimits& limits) {
  StreamTextOut o(out), e(err);
  return runTavire(platform, args, o, e, limits);
}

int runTavire(Platform& platform, const std::vector<std::string>& args) {
  StdioTextOut out(stdout), err(stderr);
  return runTavire(platform, args, out, err);
}
