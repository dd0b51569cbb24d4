/*
 * Drives runCommand and runProgram on a headless backend and test directories, then checks exit
 * codes, messages and the files left behind. The suspend count tells whether a child was started:
 * runProgram suspends the device only once the program has been found, so built-in commands and
 * failed lookups leave it at 0. Whole directory listings show which words reached a command as
 * file names, and so that no character in them was interpreted the way a shell would.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos/dos_test_dir.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"

namespace {

TEST(CommandLine, SplitsAtBlanksQuotesKeepAWord) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  // Quotes may open and close inside a word and only stop blanks from splitting it. An empty pair
  // still yields an empty word, and an unclosed quote runs to the end of the line.
  const Case cases[] = {
      {"", {}},
      {"   ", {}},
      {"COPY a.slf  a.bak", {"COPY", "a.slf", "a.bak"}},
      {"\tMODE\tCON LINES=50 ", {"MODE", "CON", "LINES=50"}},
      {"COPY \"my file.slf\" b", {"COPY", "my file.slf", "b"}},
      {"x \"\" y", {"x", "", "y"}},
      {"pre\"fix suf\"fix", {"prefix suffix"}},
      {"a;b $(c) `d`", {"a;b", "$(c)", "`d`"}},
      {"open \"never closed", {"open", "never closed"}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitCommandLine(c.line), c.words) << c.line;
}

// The platform holds on to the backend, so backend is declared first and destroyed last. The
// constructor body may already use progs, because bodies run after all members are built.
class CommandRunner : public ::testing::Test {
 protected:
  CommandRunner() : platform(backend) { platform.dos.setProgramDirectory(progs.path()); }
  ~CommandRunner() override {
    // An empty savedPath means that setPath was not called, so there is nothing to restore.
    if (!savedPath.empty()) setenv("PATH", savedPath.c_str(), 1);
  }
  // A program of our own in the program directory: a copy of touch under another name.
  void installTouch(const std::string& name) {
    // touch creates a file for each argument, so a directory listing afterwards shows exactly
    // which words the child received.
    std::filesystem::copy_file("/usr/bin/touch", progs / name);
    chmod((progs / name).c_str(), 0755);
  }
  void setPath(const std::string& value) {
    // Only the first call saves, so a second setPath in the same test cannot replace the original
    // value with a test value.
    if (savedPath.empty()) savedPath = getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin";
    setenv("PATH", value.c_str(), 1);
  }
  HeadlessBackend backend;
  Platform platform;
  TestDir dir, progs;
  std::string savedPath;
};

TEST_F(CommandRunner, ModeSetsTheScreenLines) {
  EXPECT_EQ(platform.runCommand("MODE CON LINES=50"), 0);
  EXPECT_EQ(platform.screen.lines(), 50);
  EXPECT_EQ(platform.runCommand("mode con: lines=43"), 0);
  EXPECT_EQ(platform.screen.lines(), 43);
  EXPECT_EQ(platform.runCommand("Mode Con Lines=25"), 0);
  EXPECT_EQ(platform.screen.lines(), 25);
  // Each line fails at a different check: 30 is a well-formed number that setLines refuses, then
  // come no digits, a non-digit, a device other than CON, and too few words. The screen must keep
  // the 25 lines set before.
  for (const char* bad : {"MODE CON LINES=30", "MODE CON LINES=", "MODE CON LINES=5x",
                          "MODE LPT1 LINES=50", "MODE"}) {
    EXPECT_NE(platform.runCommand(bad), 0) << bad;
    EXPECT_EQ(platform.screen.lines(), 25) << bad;
  }
  EXPECT_EQ(backend.suspends(), 0);  // done inside, no program started
}

TEST_F(CommandRunner, CopyCopiesAndReportsTheCount) {
  dir.write("OLD.SLF", "layout bytes");
  testing::internal::CaptureStdout();
  // Written as OLD.SLF and asked for as old.slf: the lookup ignores case. The paths go in
  // unquoted, so the test directory's own path must not contain blanks.
  EXPECT_EQ(platform.runCommand("COPY " + (dir / "old.slf") + " " + (dir / "OLD.BAK")), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "        1 file(s) copied\n");
  EXPECT_EQ(platform.lastCommandOutput, "        1 file(s) copied");
  EXPECT_EQ(dir.read("OLD.BAK"), "layout bytes");

  testing::internal::CaptureStdout();
  EXPECT_NE(platform.runCommand("copy " + (dir / "missing") + " " + (dir / "x")), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "        0 file(s) copied\n");
  EXPECT_EQ(platform.lastCommandOutput, "        0 file(s) copied");
  EXPECT_EQ(backend.suspends(), 0);
}

TEST_F(CommandRunner, HostileFileNamesAreOnlyNames) {
  // The splitter consumes double quotes, so this name can only be handed over whole through
  // runProgram, which does no splitting.
  const std::string hostile = "a b;$(touch x)`touch y`\"q'.txt";
  const std::string quotedless =
      "a b;$(touch x)`touch y`q'.txt";  // a double quote cannot pass quoting
  dir.write(quotedless, "payload");
  std::string cwd = platform.dos.currentDirectory();
  // The COPY lines below use bare names, which resolve against this directory.
  ASSERT_EQ(platform.dos.changeDirectory(dir.path()), DosResult::Ok);

  testing::internal::CaptureStdout();
  EXPECT_EQ(platform.runCommand("COPY \"" + quotedless + "\" \"copy;rm -rf $(pwd).bak\""), 0);
  // Unquoted, the name is several words: COPY refuses them rather than guess.
  EXPECT_NE(platform.runCommand("COPY " + quotedless + " other.bak"), 0);
  std::string out = testing::internal::GetCapturedStdout();
  // Unquoted, the line splits into six words. COPY acts only on two or three, so the result stays
  // AccessDenied and the count is 0.
  EXPECT_EQ(out, "        1 file(s) copied\n        0 file(s) copied\n");
  // A name that looks like a command line is looked for as a program and not found.
  testing::internal::CaptureStderr();
  // The quoted line is one word and is looked up whole; the next two split at the blank, so
  // "$(touch" and "`touch" are the names looked up. Status 2 comes from the failed lookup, before
  // any fork.
  EXPECT_EQ(platform.runCommand("\"touch z; touch w\""), 2);
  EXPECT_EQ(platform.runCommand("$(touch v)"), 2);
  EXPECT_EQ(platform.runCommand("`touch u`"), 2);
  EXPECT_EQ(platform.runProgram(hostile, {}), 2);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "Bad command or file name\nBad command or file name\nBad command or file name\n"
            "Bad command or file name\n");
  ASSERT_EQ(platform.dos.changeDirectory(cwd), DosResult::Ok);

  // Compared as a whole list, so one extra file made in this directory by a touch would fail the
  // test.
  EXPECT_EQ(dir.names(), (std::vector<std::string>{quotedless, "copy;rm -rf $(pwd).bak"}));
  EXPECT_EQ(dir.read("copy;rm -rf $(pwd).bak"), "payload");
  EXPECT_EQ(backend.suspends(), 0);
}

TEST_F(CommandRunner, ProgramFromTheProgramDirectoryGetsItsArgumentsVerbatim) {
  installTouch("mytouch");
  const std::string odd = dir / "made by;$(rm -rf x) `id` 'q'";
  // MYTOUCH.EXE finds the file mytouch: case and the extension do not matter. The quotes keep the
  // blanks of the odd name inside one argument.
  EXPECT_EQ(platform.runCommand("MYTOUCH.EXE \"" + odd + "\" " + (dir / "plain")), 0);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"made by;$(rm -rf x) `id` 'q'", "plain"}));
  EXPECT_EQ(backend.suspends(), 1);
  EXPECT_GE(backend.presentCount(), 1);  // the screen is shown again afterwards

  EXPECT_EQ(platform.runProgram("MyTouch.com", {dir / "third"}), 0);
  EXPECT_TRUE(dir.has("third"));
}

TEST_F(CommandRunner, ProgramNamedLikeAShellLineRunsAsItself) {
  installTouch("odd;name $(x)");
  EXPECT_EQ(platform.runCommand("\"odd;name $(x)\" " + (dir / "ran")), 0);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"ran"});
}

TEST_F(CommandRunner, ProgramAlongPathAndItsExitStatus) {
  // The lookup has to get past a directory that does not exist and an empty entry before it
  // reaches /usr/bin.
  setPath("/nonexistent::/usr/bin");
  EXPECT_EQ(platform.runCommand("TRUE.EXE"), 0);
  EXPECT_EQ(platform.runCommand("false"), 1);
  EXPECT_EQ(backend.suspends(), 2);
  // The program directory comes before PATH.
  std::filesystem::copy_file("/bin/false", progs / "true");
  chmod((progs / "true").c_str(), 0755);
  // The file named true is really a copy of false, so status 1 proves that the program directory's
  // copy ran and not the one in /usr/bin.
  EXPECT_EQ(platform.runCommand("TRUE"), 1);
}

TEST_F(CommandRunner, CurrentDirectoryIsNotSearchedNorNonExecutables) {
  // With no usable PATH entry, only the program directory is left to search.
  setPath("/nonexistent");
  std::string cwd = platform.dos.currentDirectory();
  std::filesystem::copy_file("/bin/true", dir / "here");
  // Executable but in the wrong place, while plainfile is in the right place without its execute
  // bit, so each refusal has a single cause.
  chmod((dir / "here").c_str(), 0755);
  dir.write("notexec", "");
  std::filesystem::copy_file("/bin/true", progs / "plainfile");
  chmod((progs / "plainfile").c_str(), 0644);
  ASSERT_EQ(platform.dos.changeDirectory(dir.path()), DosResult::Ok);
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform.runCommand("here"), 2);
  EXPECT_EQ(platform.runCommand("plainfile"), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Bad command or file name\nBad command or file name\n");
  ASSERT_EQ(platform.dos.changeDirectory(cwd), DosResult::Ok);
  EXPECT_EQ(backend.suspends(), 0);
  // A path names the program directly.
  EXPECT_EQ(platform.runCommand(dir / "HERE.EXE"), 0);
}

}  // namespace

namespace {

// A child whose words would land on the normal screen unseen can have them caught instead,
// both streams; without the catch nothing changes.
TEST_F(CommandRunner, WhatAChildPrintsCanBeCaught) {
  setPath("/usr/bin:/bin");
  // Old content that must be replaced, not appended to.
  std::string said = "stale";
  EXPECT_EQ(platform.runCommand("echo Help file does not exist", &said), 0);
  EXPECT_EQ(said, "Help file does not exist\n");
  EXPECT_EQ(platform.runCommand("ls " + (dir / "no-such-file"), &said), 2);
  // ls itself exits with 2 here, the same status as a failed lookup, so the file name in the
  // caught text is what shows that ls ran.
  EXPECT_NE(said.find("no-such-file"), std::string::npos) << said;
  EXPECT_EQ(platform.runCommand("true", &said), 0);
  EXPECT_EQ(said, "");
  EXPECT_EQ(platform.runCommand("NOSUCHPROGRAM", &said), 2);
  // Caught, the message has no line break; written to stderr, it ends with one.
  EXPECT_EQ(said, "Bad command or file name");
}

}  // namespace
