/*
 * Builds the version line and answers --help and --version; both forms of answerStandardOption end
 * in the vector one, which stops at the first word that matches.
 */
#include "common/program_info.h"

#include "build_info.h"

std::string versionLine(const char* name) {
  return std::string(name) + " (Kovar screen designer suite) " + SUITE_VERSION;
}

bool answerStandardOption(const std::vector<std::string>& args, const ProgramInfo& info,
                          std::ostream& out) {
  // The first of the two words decides, as with most Linux tools.
  for (const std::string& a : args) {
    if (a == "--help") {
      out << info.usage;
      out.flush();
      return true;
    }
    if (a == "--version") {
      out << versionLine(info.name) << '\n';
      out.flush();
      return true;
    }
  }
  return false;
}

bool answerStandardOption(int argc, char** argv, const ProgramInfo& info, std::ostream& out) {
  std::vector<std::string> args;
  // Starts at 1 because argv[0] is by convention the program's own name and not an option.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return answerStandardOption(args, info, out);
}
