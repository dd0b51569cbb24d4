#include "platform/terminal/terminal_signals.h"

#include "platform/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

namespace terminal_signals {
namespace {

constexpr int kFatal[] = {SIGINT,  SIGQUIT, SIGTERM, SIGHUP, SIGABRT,
                          SIGSEGV, SIGBUS,  SIGFPE,  SIGPIPE};
// The order must match the others array in install, which pairs handlers with these signals by
// index.
constexpr int kOthers[] = {SIGTSTP, SIGCONT, SIGWINCH};

// Handlers may interrupt the program anywhere and must not allocate, so the reset bytes sit in a
// fixed buffer. previous has one slot per signal, first those of kFatal, then those of kOthers.
struct RestoreRecord {
  volatile sig_atomic_t armed = 0;
  int fd = -1;
  termios saved{};
  char reset[512] = {};
  size_t resetLen = 0;
  int wakeRead = -1, wakeWrite = -1;
  bool installed = false;
  struct sigaction previous[sizeof(kFatal) / sizeof(int) + sizeof(kOthers) / sizeof(int)];
};

RestoreRecord g_record;
volatile sig_atomic_t g_deferEnd = 0;
volatile sig_atomic_t g_pendingEnd = 0;

// Continues after a partial write and retries when interrupted; any other error gives up quietly,
// as a handler has nobody to report to.
void writeAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

void restoreTerminal() {
  if (!g_record.armed) return;
  // Cleared before the work starts, so a second signal or the exit hook arriving later does not
  // restore twice.
  g_record.armed = 0;
  writeAll(g_record.fd, g_record.reset, g_record.resetLen);
  // Draining comes before the saved mode returns, since late mouse reports could otherwise be
  // echoed or read by the shell as typing. It ends after 20 ms of quiet or 100 ms in all.
  drainInput(g_record.fd, 20, 100);
  tcsetattr(g_record.fd, TCSANOW, &g_record.saved);
  tcflush(g_record.fd, TCIFLUSH);
}

void wake(char c) {
  if (g_record.wakeWrite >= 0) {
    // The interrupted code may be about to read errno, so the write must not change it. The pipe
    // is non-blocking: when it is full the byte is dropped rather than the handler hanging.
    int saved = errno;
    ssize_t r = ::write(g_record.wakeWrite, &c, 1);
    (void)r;
    errno = saved;
  }
}

void onFatal(int sig) {
  int saved = errno;
  if ((sig == SIGHUP || sig == SIGTERM) && g_deferEnd && !g_pendingEnd) {
    // Only noted here: the save happens in the program's flow, where it may allocate and
    // write files. A program we started hears it too and ends in its own way.
    g_pendingEnd = sig;
    child_process::passOn(sig);
    wake('E');
    errno = saved;
    return;
  }
  // A program we started holds the terminal: let it give it back first.
  child_process::endRunning(sig);
  restoreTerminal();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  errno = saved;
  raise(sig);  // delivered with the default action once this handler returns
}

void onStop(int) {
  int saved = errno;
  bool wasArmed = g_record.armed != 0;
  restoreTerminal();
  if (wasArmed) g_record.armed = 1;  // the terminal is taken back on SIGCONT
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, nullptr);
  // SIGTSTP is blocked while its own handler runs, so the stop takes effect when onStop returns,
  // after errno is back.
  raise(SIGTSTP);
  errno = saved;
}

void handle(int sig, void (*fn)(int));

void onContinue(int) {
  // onStop left the default action in place to stop the process; without this a second Ctrl-Z
  // would stop it with the terminal unrestored.
  handle(SIGTSTP, onStop);
  wake('C');
}

void onResize(int) {
  wake('W');
}

void handle(int sig, void (*fn)(int)) {
  struct sigaction sa {};
  sa.sa_handler = fn;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(sig, &sa, nullptr);
}

}  // namespace

void drainInput(int fd, int quietMs, int maxMs) {
  // clock_gettime, poll and read are all async-signal-safe.
  auto nowMs = [] {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
  };
  char buf[256];
  long long end = nowMs() + maxMs;
  while (true) {
    long long left = end - nowMs();
    if (left <= 0) break;
    pollfd p{fd, POLLIN, 0};
    // Waits for the shorter of the quiet time and what is left. With 20 and 100, input every 10 ms
    // keeps the loop going until the 100 ms are used up.
    int r = ::poll(&p, 1, static_cast<int>(left < quietMs ? left : quietMs));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0 || !(p.revents & POLLIN)) break;  // quiet for quietMs: done
    if (::read(fd, buf, sizeof buf) <= 0) break;
  }
}

bool drainUntilAnswer(int fd, int maxMs) {
  auto nowMs = [] {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
  };
  // 0 outside, 1 after ESC, 2 after ESC [, 3 after ESC [ ? and while digits and ; follow.
  int state = 0;
  long long end = nowMs() + maxMs;
  while (true) {
    long long left = end - nowMs();
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    int r = ::poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0 || !(p.revents & POLLIN)) return false;
    char c;
    if (::read(fd, &c, 1) != 1)
      return false;  // one byte at a time: nothing after the answer is taken
    if (c == '\x1b') state = 1;
    else if (state == 1) state = c == '[' ? 2 : 0;
    else if (state == 2) state = c == '?' ? 3 : 0;
    else if (state == 3) {
      if (c == 'c') return true;
      if (!((c >= '0' && c <= '9') || c == ';')) state = 0;
    }
  }
}

int install() {
  if (g_record.installed) return g_record.wakeRead;
  int fds[2];
  // Close-on-exec keeps the pipe out of programs we start. If pipe2 fails both ends stay -1, and
  // the handlers are installed all the same.
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    g_record.wakeRead = fds[0];
    g_record.wakeWrite = fds[1];
  }
  size_t i = 0;
  for (int sig : kFatal) {
    struct sigaction sa {};
    sa.sa_handler = onFatal;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, &g_record.previous[i++]);
  }
  void (*others[])(int) = {onStop, onContinue, onResize};
  for (size_t k = 0; k < 3; ++k) {
    struct sigaction sa {};
    sa.sa_handler = others[k];
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(kOthers[k], &sa, &g_record.previous[i++]);
  }
  g_record.installed = true;
  return g_record.wakeRead;
}

void uninstall() {
  if (!g_record.installed) return;
  size_t i = 0;
  // Handlers go back before the pipe is closed, so none of them can write to a closed or reused
  // descriptor. The index order must be the one install used.
  for (int sig : kFatal) sigaction(sig, &g_record.previous[i++], nullptr);
  for (int sig : kOthers) sigaction(sig, &g_record.previous[i++], nullptr);
  if (g_record.wakeRead >= 0) ::close(g_record.wakeRead);
  if (g_record.wakeWrite >= 0) ::close(g_record.wakeWrite);
  g_record.wakeRead = g_record.wakeWrite = -1;
  g_record.installed = false;
}

void deferEndSignals(bool on) {
  g_deferEnd = on ? 1 : 0;
  // One noted but never heard of (it came as the work was ending) still ends the program.
  if (!on && g_pendingEnd) endBySignal(g_pendingEnd);
}

int pendingEndSignal() {
  return g_pendingEnd;
}

void endBySignal(int sig) {
  restoreTerminal();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);  // only if the signal was ignored before we started
}

void arm(int fd, const termios& saved, std::string_view resetBytes) {
  // Disarmed while the fields change and armed last, so a signal in between never uses a
  // half-filled record. Reset bytes beyond the 512-byte buffer are cut off.
  g_record.armed = 0;
  g_record.fd = fd;
  g_record.saved = saved;
  g_record.resetLen = std::min(resetBytes.size(), sizeof g_record.reset);
  std::memcpy(g_record.reset, resetBytes.data(), g_record.resetLen);
  g_record.armed = 1;
}

void disarm() {
  g_record.armed = 0;
}
bool armed() {
  return g_record.armed != 0;
}
void restoreNow() {
  restoreTerminal();
}

}  // namespace terminal_signals
