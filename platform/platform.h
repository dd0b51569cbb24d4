#pragma once
// Everything a program of the suite gets from the machine: screen, keyboard, mouse, clock,
// sound and DOS services, over one backend (a real terminal or the headless test device).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/dos/dos.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sound.h"

class Platform {
 public:
  explicit Platform(Backend& backend);
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  Backend& backend;
  Screen screen;
  Keyboard keyboard;
  Mouse mouse;
  Clock clock;
  Sound sound;
  Dos dos;

  // Presents the screen, waits up to timeoutMs for input and dispatches what came:
  // keys to the keyboard buffer, mouse events to the mouse (and its handler).
  void pump(int timeoutMs);

  // The terminal's rows and columns, for a program whose window follows it; false when unknown.
  bool terminalSize(int& rows, int& columns) { return backend.terminalSize(rows, columns); }
  // The key that repaints the whole screen wherever the program waits for a key (Ctrl-L in
  // the designer and the help viewer), taken here and never seen by the program; a program
  // opts in by setting it. 0 (the default) leaves every key to the program.
  uint16_t repaintKey = 0;

  // Called from pump() when the terminal changed its size (the backend has measured it again),
  // so a program whose window follows the terminal can lay itself out anew.
  std::function<void()> onResize;

  // Called from pump() when SIGHUP or SIGTERM has come while a handler is set: saves what
  // would be lost and returns what to tell the user (the emergency file's name), "" for
  // nothing. The program then ends as the signal would. Set and cleared with
  // setEndSignalHandler, which makes the backend hold those signals back meanwhile.
  using EndSignalHandler = std::function<std::string(int signal)>;
  void setEndSignalHandler(EndSignalHandler handler);

  // The key-or-button reader: a key word, or a finished click as 0xEF00..0xE900.
  bool keyOrClickPending();
  uint16_t readKeyOrButton();

  // Runs a command line without a shell: MODE and COPY are done here, anything else names a
  // program (NAME or NAME.EXE) found beside the running program or along PATH. Returns the
  // exit status (a program not found gives 2 after the message a command processor prints).
  // With `output`, what the program writes to standard output and standard error is caught
  // there (the first few kilobytes) instead of landing on the normal screen unseen; only for
  // programs that draw on the terminal itself rather than on standard output.
  int runCommand(std::string_view line, std::string* output = nullptr);
  // The same for a command already in words: each word reaches the program whole, whatever
  // it holds (blanks, quotes); for a command line the suite builds around a file name.
  int runWords(const std::vector<std::string>& words, std::string* output = nullptr);
  int runProgram(const std::string& name, const std::vector<std::string>& args,
                 std::string* output = nullptr);

  // The line a DOS command processor prints for COPY (tests read it).
  std::string lastCommandOutput;
  // Prints that line for a copy made otherwise (a converter's backup), as COPY would.
  void reportCopy(bool copied);

 private:
  EndSignalHandler onEndSignal_;
};
