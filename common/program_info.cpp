/*
 * Answers --help and --version and sorts the remaining words into parameters. The overloads taking
 * argc and argv or C++ streams convert their input and pass it on, so the two functions working on
 * a vector and TextOut hold the rules. readCommandLine first lets answerStandardOption look
 * through the arguments and parses them itself only when nothing was answered.
 */
#include "common/program_info.h"

#include "build_info.h"
#include "common/stream_text_out.h"

#include <string>
#include <vector>

std::string versionLine(const char* name) {
  return std::string(name) + " (Kovar screen designer suite) " + SUITE_VERSION;
}

bool answerStandardOption(const std::vector<std::string>& args, const ProgramInfo& info,
                          TextOut& out) {
  // The first of the two words decides, as with most Linux tools.
  for (const std::string& a : args) {
    // Later words belong to the program, so "-- --help" is left to become a parameter.
    if (a == "--") break;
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

namespace {
std::vector<std::string> argumentsOf(int argc, char** argv) {
  std::vector<std::string> args;
  // Starts at 1 to leave out the program name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}
}  // namespace

bool answerStandardOption(const std::vector<std::string>& args, const ProgramInfo& info,
                          std::ostream& out) {
  StreamTextOut o(out);
  return answerStandardOption(args, info, o);
}

bool answerStandardOption(int argc, char** argv, const ProgramInfo& info, std::ostream& out) {
  return answerStandardOption(argumentsOf(argc, argv), info, out);
}

CommandLine readCommandLine(const std::vector<std::string>& args, const ProgramInfo& info,
                            TextOut& out, TextOut& err) {
  CommandLine line;
  // Runs before unknown options are looked for, so "--help -x" is answered and not refused.
  if (answerStandardOption(args, info, out)) {
    line.finished = true;
    // An answer that never reached its reader is no success.
    if (!out.flush()) {
      err << info.name << ": cannot write to standard output: " << out.failure() << '\n';
      err.flush();
      // finished stays true; the exit code alone tells the failure.
      line.exitCode = kExitFailed;
    }
    return line;
  }
  bool options = true;
  for (const std::string& a : args) {
    if (options && a == "--") {
      options = false;
      continue;
    }
    // The length test lets "-" and the empty string through as parameters.
    if (options && a.size() > 1 && a[0] == '-') {
      err << info.name << ": unknown option '" << a << "'\n"
          << "Try '" << info.name << " --help' for more information.\n";
      err.flush();
      line.finished = true;
      line.exitCode = kExitUsage;
      // Drops words gathered earlier: "FILE.TXT -x" ends with no parameters.
      line.parameters.clear();
      return line;
    }
    line.parameters.push_back(a);
  }
  return line;
}

CommandLine readCommandLine(const std::vector<std::string>& args, const ProgramInfo& info,
                            std::ostream& out, std::ostream& err) {
  StreamTextOut o(out), e(err);
  return readCommandLine(args, info, o, e);
}

CommandLine readCommandLine(int argc, char** argv, const ProgramInfo& info, std::ostream& out,
                            std::ostream& err) {
  return readCommandLine(argumentsOf(argc, argv), info, out, err);
}

CommandLine readCommandLine(int argc, char** argv, const ProgramInfo& info, TextOut& out,
                            TextOut& err) {
  return readCommandLine(argumentsOf(argc, argv), info, out, err);
}
