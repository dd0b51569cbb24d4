#include "platform/terminal/terminal_backend.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include <poll.h>
#include <unistd.h>

#include "platform/screen.h"
#include "platform/terminal/frame.h"
#include "platform/terminal/screen_dump.h"
#include "platform/terminal/terminal_signals.h"

namespace {
uint64_t steadyMs() {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
bool sameMouse(const MouseCursorCell& a, const MouseCursorCell& b) {
  if (!a.shown && !b.shown) return true;
  return a.shown == b.shown && a.row == b.row && a.column == b.column && a.ch == b.ch &&
         a.attr == b.attr;
}
}  // namespace

TerminalBackend::TerminalBackend() : epoch_(steadyMs()) {
  if (const char* dump = std::getenv("KOVAR_SCREEN_DUMP")) dumpPath_ = dump;
}

TerminalBackend::~TerminalBackend() {
  restore();
}

const TerminalInfo& TerminalBackend::info() {
  if (!info_) {
    info_ = std::make_unique<TerminalInfo>(loadTerminalInfo());
    writer_ = AnsiWriter(info_->writer);
    DecoderOptions o;
    o.escapeDelayMs = info_->escapeDelayMs;
    o.backspaceSendsDel = info_->backspaceSendsDel;
    decoder_ = std::make_unique<InputDecoder>(o);
  }
  return *info_;
}

bool TerminalBackend::hasDisplay() {
  if (opened_) return true;
  if (openFailed_) return false;
  if (!device_) device_ = std::make_unique<TerminalDevice>(info());
  // A terminal the writer cannot drive gets no escape sequence at all.
  opened_ = device_->open() && info().unusable.empty();
  openFailed_ = !opened_;
  return opened_;
}

std::string TerminalBackend::noDisplayReason() {
  if (device_ && device_->isOpen() && !info().unusable.empty()) return info().unusable;
  return Backend::noDisplayReason();
}

void TerminalBackend::repaint() {
  writer_.forget();
  dirty_ = true;
  if (device_ && device_->entered()) measure();
}

bool TerminalBackend::terminalSize(int& rows, int& columns) {
  if (!hasDisplay()) return false;
  return device_->size(rows, columns);
}

bool TerminalBackend::mouseAvailable() {
  return info().mouse && hasDisplay();
}
bool TerminalBackend::colourAvailable() {
  return info().colour;
}

bool TerminalBackend::ensureEntered() {
  if (suspended_ || !hasDisplay()) return false;
  if (device_->entered()) return true;
  if (!device_->enter()) return false;
  writer_.forget();
  dirty_ = true;
  measure();
  return true;
}

void TerminalBackend::measure() {
  int r = 0, c = 0;
  if (device_->size(r, c) && (r != rows_ || c != cols_)) {
    rows_ = r;
    cols_ = c;
    dirty_ = true;
  }
}

void TerminalBackend::present(const Screen& screen, const MouseCursorCell& mouseCursor) {
  if (!ensureEntered()) return;
  if (!dirty_ && screen.version() == shownVersion_ && screen.lines() == shownLines_ &&
      sameMouse(mouseCursor, shownMouse_))
    return;
  Frame frame = composeFrame(screen, mouseCursor, rows_, cols_, viewport_, centred_);
  viewTop_ = frame.viewTop;
  topMargin_ = frame.topMargin;
  leftMargin_ = frame.leftMargin;
  device_->write(writer_.update(frame));
  if (!dumpPath_.empty()) writeScreenDump(dumpPath_, frame);
  shownVersion_ = screen.version();
  shownLines_ = screen.lines();
  shownMouse_ = mouseCursor;
  dirty_ = false;
}

bool TerminalBackend::drainWake(std::vector<InputEvent>& out) {
  char buf[64];
  bool resized = false, continued = false, any = false;
  ssize_t n;
  // Reading until nothing is left folds a burst of signals into one resize event.
  while ((n = ::read(device_->wakeFd(), buf, sizeof buf)) > 0) {
    any = true;
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] == 'W') resized = true;
      if (buf[i] == 'C') continued = true;
    }
  }
  if (continued) {
    // Back from a stop: the shell had the terminal, so our modes and the screen are gone.
    device_->reenter();
    writer_.forget();
    dirty_ = true;
  }
  if (resized || continued) {
    measure();
    writer_.forget();  // a resized terminal may have moved or dropped what it showed
    dirty_ = true;
    out.push_back(InputEvent::resize());
  }
  return any;
}

void TerminalBackend::readInput(std::vector<InputEvent>& out) {
  char buf[512];
  size_t n;
  // A character without a CP437 byte rings the bell where the platform takes it in, unless the
  // program asked to hear of it.
  while ((n = device_->read(buf, sizeof buf)) > 0) {
    decoder_->feed(std::string_view(buf, n), nowMs(), out, device_->consoleModifiers());
    if (n < sizeof buf) break;
  }
}

void TerminalBackend::poll(std::vector<InputEvent>& out, int timeoutMs) {
  size_t before = out.size();
  pollTerminal(out, timeoutMs);
  // The terminal shows the screen from row viewTop_ on.
  for (size_t i = before; i < out.size(); ++i)
    if (out[i].kind == InputEvent::Kind::Mouse) {
      // A click in the margin of a centred screen counts at the screen's nearest edge.
      out[i].row = std::max(1, out[i].row - topMargin_) + viewTop_ - 1;
      out[i].column = std::max(1, out[i].column - leftMargin_);
    }
}

void TerminalBackend::pollTerminal(std::vector<InputEvent>& out, int timeoutMs) {
  if (!ensureEntered()) {
    // With no terminal at all a wait for a key would never end: the program stops with a
    // message instead of hanging a script.
    if (openFailed_ && timeoutMs < 0) throw std::runtime_error(noDisplayReason());
    // Nothing to read from: wait as asked, so callers do not spin.
    sleepMs(timeoutMs < 0 ? 100 : timeoutMs);
    return;
  }
  size_t before = out.size();
  uint64_t start = nowMs();
  while (true) {
    // A hangup or termination the program wants to hear of ends the wait.
    if (terminal_signals::pendingEndSignal() != 0) return;
    uint64_t now = nowMs();
    decoder_->tick(now, out);
    if (out.size() > before) return;
    int wait = timeoutMs < 0 ? -1
                             : static_cast<int>(start + static_cast<uint64_t>(timeoutMs) > now
                                                    ? start + timeoutMs - now
                                                    : 0);
    if (decoder_->pending()) {
      uint64_t dl = decoder_->deadline();
      int untilDeadline = dl > now ? static_cast<int>(dl - now) : 0;
      if (wait < 0 || untilDeadline < wait) wait = untilDeadline;
    }
    pollfd fds[2] = {{device_->fd(), POLLIN, 0}, {device_->wakeFd(), POLLIN, 0}};
    int r = ::poll(fds, device_->wakeFd() >= 0 ? 2 : 1, wait);
    if (r < 0 && errno != EINTR) return;
    if (r > 0) {
      if (fds[1].revents & POLLIN) drainWake(out);
      if (fds[0].revents & POLLIN) readInput(out);
      if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
        // The terminal went away (window closed) without telling us: end as a hangup would.
        raise(SIGHUP);
        return;
      }
    }
    if (out.size() > before) return;
    now = nowMs();
    if (timeoutMs >= 0 && now >= start + static_cast<uint64_t>(timeoutMs)) {
      decoder_->tick(now, out);  // a pending Esc is settled by a later poll if not yet due
      return;
    }
  }
}

uint64_t TerminalBackend::nowMs() {
  return steadyMs() - epoch_;
}

void TerminalBackend::sleepMs(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void TerminalBackend::bell() {
  // Opens the terminal if need be, but does not switch it to raw mode.
  if (hasDisplay()) device_->write("\a");
}

void TerminalBackend::restore() {
  if (device_) device_->leave();
}

void TerminalBackend::deferEndSignals(bool on) {
  terminal_signals::deferEndSignals(on);
}

int TerminalBackend::pendingEndSignal() {
  return terminal_signals::pendingEndSignal();
}

void TerminalBackend::endBySignal(int sig, const std::string& message) {
  restore();
  if (!message.empty()) {
    const std::string line = message + "\n";
    ssize_t w = ::write(STDERR_FILENO, line.data(), line.size());  // the terminal may be gone
    (void)w;
  }
  terminal_signals::endBySignal(sig);
}

void TerminalBackend::suspend() {
  // Must be read before restore(), since leave() clears the entered flag.
  resumeEnters_ = device_ && device_->entered();
  restore();
  suspended_ = true;
}

void TerminalBackend::resume() {
  // Cleared first, because ensureEntered() refuses while it is set.
  suspended_ = false;
  // A batch program that never drew keeps the terminal untouched around its children.
  if (resumeEnters_ && ensureEntered()) {
    writer_.forget();
    dirty_ = true;
    measure();
  }
}
