#pragma once
// The program we started and are waiting for. When a signal ends us meanwhile, the child
// still holds the terminal in its own mode; passing the signal on lets it give the terminal
// back before we go. Kept where a signal handler can reach it.
#include <sys/types.h>

namespace child_process {

void setRunning(pid_t pid);  // 0: none
pid_t running();
// Async-signal-safe: sends sig to the running child and waits for it, at most about a second
// (then SIGKILL).
void endRunning(int sig);
// Async-signal-safe: sends sig to the running child, if any, without waiting.
void passOn(int sig);

}  // namespace child_process
