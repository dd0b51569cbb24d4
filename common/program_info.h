#pragma once
// The two options every program of the suite answers before anything else: --help (its
// usage) and --version. Both go to standard output, touch no file and exit with 0; neither
// word is ever taken for a file name.
#include <ostream>
#include <string>
#include <vector>

struct ProgramInfo {
  const char* name;   // as typed: "kovar"
  const char* usage;  // the --help text, ending in a newline
};

// "kovar (Kovar screen designer suite) 1.1.0"
std::string versionLine(const char* name);

// When the arguments hold "--help" or "--version", writes the answer to `out` and returns
// true; otherwise writes nothing and returns false.
bool answerStandardOption(const std::vector<std::string>& args, const ProgramInfo& info,
                          std::ostream& out);
bool answerStandardOption(int argc, char** argv, const ProgramInfo& info, std::ostream& out);
