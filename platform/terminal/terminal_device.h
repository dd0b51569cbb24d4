#pragma once
// The controlling terminal itself: opening /dev/tty, raw mode and our key, mouse and screen
// modes in and out, writing, reading, its size, and the Linux console's modifier keys.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <termios.h>

#include "platform/terminal/terminal_info.h"

class TerminalDevice {
 public:
  explicit TerminalDevice(const TerminalInfo& info) : info_(info) {}
  ~TerminalDevice();
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  // Opens /dev/tty without changing anything on it; false when there is no terminal.
  bool open();
  bool isOpen() const { return fd_ >= 0; }

  // Raw mode (^C ^S ^Q ^Z come as bytes), alternate screen, keypad, mouse and key modes.
  bool enter();
  // Modes off, what the terminal still sends read away, then the saved settings back.
  void leave();
  bool entered() const { return entered_; }
  // After SIGCONT: the shell had the terminal; our modes go back on.
  void reenter();

  void write(std::string_view bytes);
  // Bytes that arrived, without waiting; 0 when none.
  size_t read(char* buf, size_t n);
  bool size(int& rows, int& cols) const;
  // Shift/Ctrl/Alt held right now, on the Linux console (0 elsewhere).
  uint8_t consoleModifiers() const;

  int fd() const { return fd_; }
  int wakeFd() const { return wakeFd_; }
  uint64_t bytesWritten() const { return written_; }

  // The sequences that turn our modes on and off (also used by the signal handlers).
  std::string enterSequence() const;
  std::string modesOffSequence() const;
  std::string restoreSequence() const;

 private:
  void setRaw();

  const TerminalInfo& info_;
  int fd_ = -1;
  int wakeFd_ = -1;
  bool entered_ = false;
  bool saved_ = false;
  termios original_{};
  uint64_t written_ = 0;
};
