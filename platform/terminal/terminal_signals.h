#pragma once
// Putting the terminal back when a signal ends or stops the program. A signal handler can
// reach no object, so this keeps one record of how to restore the terminal, filled in while
// the terminal is in our mode; it is the only process-wide state of the terminal layer.
#include <string_view>

#include <termios.h>

namespace terminal_signals {

// Handlers for INT QUIT TERM HUP ABRT SEGV BUS FPE PIPE (restore, then die as the signal
// would), TSTP (restore, stop) and CONT and WINCH (a byte on the wake pipe: 'C' or 'W').
// Returns the read end of the wake pipe, or -1.
int install();
void uninstall();

// While armed, a fatal signal or a stop writes `resetBytes` to fd and restores `saved`.
void arm(int fd, const termios& saved, std::string_view resetBytes);
void disarm();
bool armed();

// The same restore, for an exit that skips destructors.
void restoreNow();

// While deferred, SIGHUP and SIGTERM only note themselves and write 'E' on the wake pipe
// (a program we started gets the signal passed on); the program saves its work in its own
// flow and then calls endBySignal. A second such signal ends the program at once, and so
// does turning the deferral off while one is noted.
void deferEndSignals(bool on);
int pendingEndSignal();  // the signal noted, or 0
// Ends the program as `sig` does, with its default action.
[[noreturn]] void endBySignal(int sig);

// Reads and discards what the terminal still sends (mouse reports in flight): waits until it
// has been quiet for quietMs, at most maxMs. Async-signal-safe.
void drainInput(int fd, int quietMs, int maxMs);

// The query whose answer marks the end of what the terminal sent before it: primary device
// attributes, which every terminal with a mouse mode answers (ESC [ ? ... c).
inline constexpr std::string_view kDeviceAttributesQuery = "\x1b[c";
// Reads and discards until that answer has come (so everything sent before it is gone too),
// at most maxMs; true when it came. Reads nothing past the answer. Async-signal-safe.
bool drainUntilAnswer(int fd, int maxMs);

}  // namespace terminal_signals
