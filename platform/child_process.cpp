/*
 * Remembers one child's pid in a sig_atomic_t, which a signal handler may read.
 */
#include "platform/child_process.h"

#include <csignal>

#include <sys/wait.h>
#include <time.h>

namespace child_process {
namespace {
volatile sig_atomic_t g_running = 0;
}

void setRunning(pid_t pid) {
  g_running = static_cast<sig_atomic_t>(pid);
}

pid_t running() {
  return static_cast<pid_t>(g_running);
}

void passOn(int sig) {
  const pid_t pid = running();
  if (pid > 0) kill(pid, sig);
}

void endRunning(int sig) {
  pid_t pid = running();
  if (pid <= 0) return;
  kill(pid, sig);
  timespec step{0, 10 * 1000 * 1000};
  for (int i = 0; i < 100; ++i) {
    // Nonzero means reaped, or an error such as ECHILD when nothing is left to wait for; 0 means
    // still running, so sleep 10 ms more.
    if (waitpid(pid, nullptr, WNOHANG) != 0) {
      g_running = 0;
      return;
    }
    nanosleep(&step, nullptr);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  g_running = 0;
}

}  // namespace child_process
