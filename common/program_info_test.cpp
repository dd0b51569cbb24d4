/*
 * Checks answerStandardOption against a table of argument lists, comparing both its return value
 * and the text it writes, and checks the shape of versionLine.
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
  // versionLine returns no line end, so the expected output adds one; kInfo.usage brings its own.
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
  // rfind with position 0 matches only at the very start of the line.
  EXPECT_EQ(line.rfind("kovar ", 0), 0u);
  EXPECT_NE(line.find_first_of("0123456789"), std::string::npos);
}

}  // namespace
