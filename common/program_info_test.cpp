/*
 * Runs tables of command lines through answerStandardOption and readCommandLine with string
 * streams in place of the console, and compares the results and the text written. The stream
 * overloads are called, so the wrapping in StreamTextOut is exercised as well.
 */
#include "common/program_info.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

const ProgramInfo kInfo{"demo", "Usage: demo FILE\n"};

TEST(ProgramInfo, AnswersHelpAndVersionWhereverTheyStand) {
  struct Case {
    std::vector<std::string> args;
    bool answered;
    std::string out;
  };
  // Built by the function itself, so the rows hold for whatever version the build defines.
  const std::string version = versionLine("demo") + "\n";
  const Case cases[] = {
      {{"--help"}, true, kInfo.usage},
      {{"--version"}, true, version},
      {{"FILE.TXT", "--help"}, true, kInfo.usage},
      {{"--version", "--help"}, true, version},
      {{}, false, ""},
      {{"FILE.TXT"}, false, ""},
      {{"/?"}, false, ""},  // the program's own usage switch stays its own
      {{"-help"}, false, ""},
      {{"--helpme"}, false, ""},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    EXPECT_EQ(answerStandardOption(c.args, kInfo, out), c.answered) << c.args.size();
    EXPECT_EQ(out.str(), c.out);
  }
}

TEST(ProgramInfo, VersionLineNamesProgramAndVersion) {
  const std::string line = versionLine("kovar");
  // rfind with start 0 can match only at the beginning, which makes this a prefix test; the blank
  // ensures that the name is a whole word.
  EXPECT_EQ(line.rfind("kovar ", 0), 0u);
  // Asks for a digit and no more, since the number comes from the build.
  EXPECT_NE(line.find_first_of("0123456789"), std::string::npos);
}

// Every program reads its command line alike: unknown options refused with exit code 2,
// "--" ends the options and is dropped, the program's own words are parameters.
TEST(ProgramInfo, ReadsTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    bool finished;
    int code;
    std::vector<std::string> parameters;
    std::string err;
  };
  const std::string unknownX =
      "demo: unknown option '-x'\nTry 'demo --help' for more information.\n";
  // An unknown option discards parameters seen before it, and the first "--" alone is dropped, so
  // "A -- --" leaves "A" and "--".
  const Case cases[] = {
      {{}, false, 0, {}, ""},
      {{"FILE.TXT", "V"}, false, 0, {"FILE.TXT", "V"}, ""},
      {{"-x"}, true, 2, {}, unknownX},
      {{"FILE.TXT", "-x"}, true, 2, {}, unknownX},
      {{"--", "-x"}, false, 0, {"-x"}, ""},
      {{"--", "--help"}, false, 0, {"--help"}, ""},  // after "--" nothing is an option
      {{"-", "/?"}, false, 0, {"-", "/?"}, ""},      // "-" alone and DOS words are parameters
      {{"A", "--", "--"}, false, 0, {"A", "--"}, ""},
      {{"--help", "-x"}, true, 0, {}, ""},
      {{"--verbose"},
       true,
       2,
       {},
       "demo: unknown option '--verbose'\nTry 'demo --help' for more information.\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    const CommandLine line = readCommandLine(c.args, kInfo, out, err);
    // Names a failing row by its first two arguments.
    const std::string what =
        c.args.empty() ? "(none)" : c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
    EXPECT_EQ(line.finished, c.finished) << what;
    EXPECT_EQ(line.exitCode, c.code) << what;
    EXPECT_EQ(line.parameters, c.parameters) << what;
    EXPECT_EQ(err.str(), c.err) << what;
  }
}

}  // namespace
