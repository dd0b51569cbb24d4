#include "platform/terminal/terminal_device.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/tiocl.h>
#endif

#include "platform/terminal/terminal_signals.h"

namespace {
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
constexpr std::string_view kKeysOn = "\x1b[>4;1m";  // xterm modifyOtherKeys
constexpr std::string_view kKeysOff = "\x1b[>4m";
}  // namespace

TerminalDevice::~TerminalDevice() {
  leave();
  if (fd_ >= 0) ::close(fd_);
}

bool TerminalDevice::open() {
  if (fd_ >= 0) return true;
  fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) return false;
  // A program started in the background (`quendir ALL &`) would be stopped by the first
  // write to the terminal; it gets no display instead and writes its messages to stderr.
  pid_t foreground = ::tcgetpgrp(fd_);
  if (foreground >= 0 && foreground != ::getpgrp()) {
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  return true;
}

std::string TerminalDevice::enterSequence() const {
  std::string s =
      info_.altScreenOn + info_.keypadOn + "\x1b[?7l";  // autowrap off: the last cell never scrolls
  if (info_.mouse) s += kMouseOn;
  if (info_.modifyOtherKeys) s += kKeysOn;
  return s;
}

std::string TerminalDevice::modesOffSequence() const {
  std::string s;
  if (info_.mouse) s += kMouseOff;
  if (info_.modifyOtherKeys) s += kKeysOff;
  s += info_.keypadOff;
  return s;
}

std::string TerminalDevice::restoreSequence() const {
  std::string s = "\x1b[0m";
  if (info_.writer.cursorShapes) s += "\x1b[0 q";
  s += info_.cursorNormal;
  s += "\x1b[?7h";
  if (info_.writer.scrollRegion) s += "\x1b[r";  // the writer may leave a scroll region set
  // Without an alternate screen, leave a clean screen rather than ours.
  s += info_.altScreenOff.empty() ? std::string("\x1b[H\x1b[2J") : info_.altScreenOff;
  return s;
}

void TerminalDevice::setRaw() {
  termios t = original_;
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                      IXON | IXOFF);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 0;  // reads never block; we poll first
  t.c_cc[VTIME] = 0;
  tcsetattr(fd_, TCSANOW, &t);
}

bool TerminalDevice::enter() {
  if (entered_) return true;
  if (!open()) return false;
  if (!saved_) {
    if (tcgetattr(fd_, &original_) != 0) return false;
    saved_ = true;
  }
  wakeFd_ = terminal_signals::install();
  terminal_signals::arm(fd_, original_, modesOffSequence() + restoreSequence());
  setRaw();
  write(enterSequence());
  entered_ = true;
  return true;
}

void TerminalDevice::reenter() {
  if (!entered_) return;
  setRaw();
  write(enterSequence());
}

void TerminalDevice::leave() {
  if (!entered_) return;
  entered_ = false;
  terminal_signals::disarm();
  // Still raw here, so a mouse report in flight can be read and thrown away. The terminal
  // answers the query after everything it sent before, so the answer ends the wait at once.
  if (info_.mouse) {
    write(std::string(modesOffSequence()) + std::string(terminal_signals::kDeviceAttributesQuery));
    // Slow links get time for the answer, which must not reach the shell either.
    terminal_signals::drainUntilAnswer(fd_, 500);
  } else {
    write(modesOffSequence());
  }
  write(restoreSequence());
  tcsetattr(fd_, TCSANOW, &original_);
  tcflush(fd_, TCIFLUSH);
}

void TerminalDevice::write(std::string_view bytes) {
  const char* p = bytes.data();
  size_t n = bytes.size();
  while (n > 0 && fd_ >= 0) {
    ssize_t w = ::write(fd_, p, n);
    if (w < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return;
    }
    p += w;
    n -= static_cast<size_t>(w);
    written_ += static_cast<uint64_t>(w);
  }
}

size_t TerminalDevice::read(char* buf, size_t n) {
  if (fd_ < 0) return 0;
  ssize_t r = ::read(fd_, buf, n);
  return r > 0 ? static_cast<size_t>(r) : 0;
}

bool TerminalDevice::size(int& rows, int& cols) const {
  winsize ws{};
  if (fd_ < 0 || ioctl(fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return false;
  rows = ws.ws_row;
  cols = ws.ws_col;
  return true;
}

uint8_t TerminalDevice::consoleModifiers() const {
#ifdef __linux__
  if (!info_.linuxConsole || fd_ < 0) return 0;
  char arg = TIOCL_GETSHIFTSTATE;
  if (ioctl(fd_, TIOCLINUX, &arg) != 0) return 0;
  return static_cast<uint8_t>(arg);
#else
  return 0;
#endif
}
