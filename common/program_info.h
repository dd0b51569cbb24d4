#pragma once
// The two options every program of the suite answers before anything else: --help (its
// usage) and --version. Both go to standard output, touch no file and exit with 0; neither
// word is ever taken for a file name.
#include <ostream>
#include <string>
#include <vector>

#include "common/text_out.h"

struct ProgramInfo {
  const char* name;   // as typed: "kovar"
  const char* usage;  // the --help text, ending in a newline
};

// "kovar (Kovar screen designer suite) 1.1.0"
std::string versionLine(const char* name);

// Exit codes of every program: done what was asked, could not (a file not converted, not
// written, not found), a command line that cannot be used.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// When the arguments before "--" hold "--help" or "--version", writes the answer to `out` and
// returns true; otherwise writes nothing and returns false.
bool answerStandardOption(const std::vector<std::string>& args, const ProgramInfo& info,
                          std::ostream& out);
bool answerStandardOption(int argc, char** argv, const ProgramInfo& info, std::ostream& out);
bool answerStandardOption(const std::vector<std::string>& args, const ProgramInfo& info,
                          TextOut& out);

// A command line read as every program of the suite reads it: "--help" and "--version"
// answered, "--" ends the options (and is dropped), any other word before it that starts with
// "-" (but "-" alone) is refused as an unknown option. The program's own words ("m", "V",
// "/?", "ALL") are parameters like any other.
struct CommandLine {
  bool finished = false;  // answered or refused: end with exitCode
  int exitCode = kExitOk;
  std::vector<std::string> parameters;
};
CommandLine readCommandLine(const std::vector<std::string>& args, const ProgramInfo& info,
                            std::ostream& out, std::ostream& err);
CommandLine readCommandLine(int argc, char** argv, const ProgramInfo& info, std::ostream& out,
                            std::ostream& err);
// The same for a program that makes no C++ stream (see text_out.h).
CommandLine readCommandLine(const std::vector<std::string>& args, const ProgramInfo& info,
                            TextOut& out, TextOut& err);
CommandLine readCommandLine(int argc, char** argv, const ProgramInfo& info, TextOut& out,
                            TextOut& err);
