#pragma once
// The editor program's state and the commands it carries out itself between edit calls:
// find, replace, writing and reading blocks, go to line, help.
#include <cstdint>
#include <string>
#include <vector>

#include "editor/memo_engine.h"
#include "editor/tavire.h"
#include "editor/text_file.h"
#include "editor/text_search.h"
#include "platform/dos/dos.h"
#include "platform/kit/kit.h"

class Platform;
class TavireScreen;

// Exit commands of the edit cycle that the program binds and carries out.
namespace tavire_cmd {
constexpr uint8_t SaveContinue = 35, SaveExit = 36, Quit = 37;
constexpr uint8_t Find = 38, FindAgain = 39, Replace = 40, BlockWrite = 41, BlockRead = 42,
                  Help = 43, GoToLine = 44, EditAnyway = 45;
}  // namespace tavire_cmd

struct Tavire {
  Tavire(Platform& p, TextOut& e) : platform(p), err(e), engine(p, state), kit(p) {}
  Platform& platform;
  TextOut& err;
  std::string fileName;  // whole: a cut host path would name another file
  bool viewOnly = false;
  bool forcedView = false;  // read-only because the buffer cannot hold the file unchanged
  TextFileForm form;        // how the file is written; why it opened read-only
  TavireLimits limits;
  Charset charset = Charset::Cp437;  // the 8-bit set a file that is not UTF-8 is shown in
  std::vector<CharsetCell> cells;    // how its bytes from 0x80 on are shown
  bool newFile = false;              // no file yet: the first save makes it
  FileStamp loadedStamp;             // the file as loaded or last saved
  bool stamped = false;
  EditorState state;
  MemoEngine engine;
  kit::Kit kit;
  uint8_t lastCommand = 0;

  // What the last find or replace asked for, proposed again.
  std::string findText, replaceText, optionsText;
  FindOptions findOptions;
  bool haveFind = false;
  bool lastWasReplace = false;
  std::string blockFileName;
};

// On SIGHUP or SIGTERM: writes unsaved text to the emergency file (NAME.save) and returns the
// line that names it; "" when nothing was unsaved.
std::string saveForEmergency(Tavire& t);
// What to tell when an earlier session left an emergency file for this one, or "".
std::string emergencyNote(Tavire& t);

// Carries out one of the commands above (not the save and quit ones).
void runProgramCommand(Tavire& t, TavireScreen& screen, uint8_t command);
