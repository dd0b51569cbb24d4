/*
 * Checks drainUntilAnswer over a pipe that plays the terminal: bytes are queued first, then the
 * drain reads them. What is left in the pipe afterwards shows whether it stopped exactly at the
 * answer. Elapsed time shows whether it ended early or held out to its limit.
 */
#include "platform/terminal/terminal_signals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <unistd.h>

namespace {

struct Pipe {
  int fd[2] = {-1, -1};
  Pipe() { EXPECT_EQ(::pipe(fd), 0); }
  ~Pipe() {
    ::close(fd[0]);
    ::close(fd[1]);
  }
  void send(const std::string& s) {
    EXPECT_EQ(::write(fd[1], s.data(), s.size()), static_cast<ssize_t>(s.size()));
  }
  // The write end must be closed first, or the last read would block instead of reporting the end.
  // Setting it to -1 keeps the destructor from closing a descriptor number that may have been
  // reused.
  std::string rest() {
    ::close(fd[1]);
    fd[1] = -1;
    std::string out;
    char c;
    while (::read(fd[0], &c, 1) == 1) out.push_back(c);
    return out;
  }
};

long long msSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t)
      .count();
}

// What the terminal may still send when the program leaves, before the answer to the query.
TEST(TerminalSignals, DrainEndsAtTheAnswerAndKeepsWhatFollows) {
  struct Case {
    const char* before;
    const char* answer;
  } cases[] = {
      {"", "\x1b[?62;22c"},                          // xterm
      {"\x1b[<0;10;5M\x1b[<0;10;5m", "\x1b[?1;2c"},  // mouse reports in flight, tmux's answer
      {"\x1b[<35;1;1M\x1b[?x\x1b", "\x1b[?6c"},      // a broken sequence, the Linux console
  };
  // In the third case the x drops the half-read sequence, and the stray ESC before the answer's
  // own ESC merely restarts the match.
  for (const Case& c : cases) {
    Pipe p;
    p.send(std::string(c.before) + c.answer + "typed");
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(terminal_signals::drainUntilAnswer(p.fd[0], 500)) << c.answer;
    EXPECT_LT(msSince(start), 100) << "the answer ends the wait at once";
    EXPECT_EQ(p.rest(), "typed");
  }
}

TEST(TerminalSignals, DrainWithoutAnswerGivesUpAtItsLimit) {
  Pipe p;
  p.send("\x1b[<0;1;1M");
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(terminal_signals::drainUntilAnswer(p.fd[0], 60));
  EXPECT_GE(msSince(start), 50);
}

}  // namespace
