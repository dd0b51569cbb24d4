// The terminal layer without a terminal: what batch programs and scripts see.
#include "platform/terminal/terminal_main.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/terminal/terminal_backend.h"
#include "tests/support/scratch_dir.h"

namespace {

// Runs fn in a child without a controlling terminal; returns its exit status.
template <typename Fn>
int withoutTerminal(Fn fn) {
  // Each callback runs in a forked child, so a lost terminal, a changed environment or a
  // redirected stderr ends with that child and does not leak into later tests.
  pid_t pid = fork();
  if (pid == 0) {
    // This fails for a process group leader, which a freshly forked child is not.
    setsid();  // a new session has no controlling terminal
    // _exit skips the exit handlers and unflushed buffers copied from the test runner; the parent
    // sees the low 8 bits of fn's result.
    _exit(fn());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Death by a signal becomes 128 plus its number, so SIGSEGV (11) reads as 139, apart from the
  // small codes the callbacks return.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int throwingEntry(Platform&, const std::vector<std::string>&) {
  throw std::runtime_error("disk on fire");
}

// Just the exit status gets back to the parent, so each failed check has its own code (10 to 12),
// while 20 and 21 mean all checks passed with quiet off or on.
int reportingEntry(Platform& p, const std::vector<std::string>& args) {
  std::string exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  if (p.dos.programDirectory() != exeDir) return 10;
  if (args.size() != 2 || args[0] != "one" || args[1] != "two") return 11;
  if (p.backend.hasDisplay()) return 12;
  p.screen.write(1, 1, "nobody sees this", 0x07);
  p.backend.present(p.screen, MouseCursorCell{});  // no terminal: nothing happens
  return p.sound.quiet ? 21 : 20;
}

TEST(TerminalMain, RunsTheEntryAndReturnsItsCode) {
  char a0[] = "prog", a1[] = "one", a2[] = "two";
  char* argv[] = {a0, a1, a2, nullptr};
  EXPECT_EQ(withoutTerminal([&] {
              unsetenv("KOVAR_QUIET");
              return runOnTerminal(3, argv, reportingEntry);
            }),
            20);
  EXPECT_EQ(withoutTerminal([&] {
              setenv("KOVAR_QUIET", "1", 1);
              return runOnTerminal(3, argv, reportingEntry);
            }),
            21);
}

TEST(TerminalMain, AThrowingEntryGivesOneLineAndExitCodeOne) {
  testkit::ScratchDir scratch{"termmain"};
  // Opened before the fork, so parent and child share one open file and its offset.
  int fd = open(scratch.file("stderr").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  char a0[] = "prog";
  char* argv[] = {a0, nullptr};
  int rc = withoutTerminal([&] {
    dup2(fd, 2);
    return runOnTerminal(1, argv, throwingEntry);
  });
  EXPECT_EQ(rc, 1);
  char buf[256] = {};
  // The child's writes have moved the shared offset to the end, so the read names offset 0 itself.
  ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  close(fd);
  EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), "prog: disk on fire\n");
}

TEST(TerminalBackend, WithoutTerminalThereIsNoDisplayAndNoWaitForever) {
  int rc = withoutTerminal([] {
    TerminalBackend b;
    if (b.hasDisplay()) return 1;
    if (b.mouseAvailable()) return 2;
    std::vector<InputEvent> ev;
    // Asking for 30 ms and accepting 25 leaves room for a clock counted in whole milliseconds.
    uint64_t t0 = b.nowMs();
    b.poll(ev, 30);
    if (!ev.empty()) return 3;
    if (b.nowMs() - t0 < 25) return 4;  // waited as asked rather than spinning
    if (b.bytesWritten() != 0) return 5;
    return 0;
  });
  EXPECT_EQ(rc, 0);
}

}  // namespace
