#pragma once
// The backend on a real terminal: draws the virtual screen on /dev/tty (never standard
// output), decodes keys and mouse reports, follows resizes and stops. Constructing it touches
// nothing; the terminal is taken on the first present() or poll().
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/terminal/ansi_writer.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/terminal_device.h"
#include "platform/terminal/terminal_info.h"
#include "platform/terminal/viewport.h"

class TerminalBackend : public Backend {
 public:
  TerminalBackend();
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void present(const Screen& screen, const MouseCursorCell& mouseCursor) override;
  void poll(std::vector<InputEvent>& out, int timeoutMs) override;
  uint64_t nowMs() override;
  void sleepMs(int ms) override;
  void bell() override;
  bool hasDisplay() override;
  std::string noDisplayReason() override;
  void repaint() override;
  bool terminalSize(int& rows, int& columns) override;
  bool mouseAvailable() override;
  bool colourAvailable() override;
  void suspend() override;
  void resume() override;
  void deferEndSignals(bool on) override;
  void centreScreen(bool on) override {
    centred_ = on;
    dirty_ = true;
  }
  int pendingEndSignal() override;
  void endBySignal(int sig, const std::string& message) override;

  // Gives the terminal back as it was (normal exit); taken again by the next present/poll.
  void restore();
  uint64_t bytesWritten() const { return device_ ? device_->bytesWritten() : 0; }

 private:
  const TerminalInfo& info();
  bool ensureEntered();
  void measure();
  void pollTerminal(std::vector<InputEvent>& out, int timeoutMs);
  void readInput(std::vector<InputEvent>& out);
  bool drainWake(std::vector<InputEvent>& out);  // true when something woke us

  std::unique_ptr<TerminalInfo> info_;
  std::unique_ptr<TerminalDevice> device_;
  std::unique_ptr<InputDecoder> decoder_;
  AnsiWriter writer_;
  Viewport viewport_;
  int viewTop_ = 1;  // of the last frame: mouse rows are the terminal's rows below it
  int topMargin_ = 0, leftMargin_ = 0;  // of the last frame: where the screen starts
  bool centred_ = false;
  bool opened_ = false, openFailed_ = false;
  std::string dumpPath_;  // KOVAR_SCREEN_DUMP, for the terminal tests
  bool suspended_ = false;
  bool resumeEnters_ = false;
  int rows_ = 25, cols_ = 80;
  bool dirty_ = true;  // the terminal may not show the last frame
  uint64_t shownVersion_ = 0;
  int shownLines_ = 0;
  MouseCursorCell shownMouse_;
  uint64_t epoch_ = 0;
};
