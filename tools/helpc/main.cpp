// helpc SOURCE OUTPUT: compiles a help source text into a help file.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/program_info.h"
#include "tools/helpc/help_source.h"
#include "tools/helpc/help_writer.h"

namespace {
const ProgramInfo kHelpcInfo{"helpc", R"(Usage: helpc SOURCE OUTPUT
The Kovar help compiler: turns a help source text into a help file (.HLP) for molven.

  SOURCE       the source text: .topic, .index, .page, .width directives and topic text
  OUTPUT       the help file to write (replaced only once it is whole)
  --help       show this text and exit
  --version    show the version and exit

Errors and warnings are written as FILE:LINE: message, every one of a run. Exit code 0 on
success, 1 on errors, 2 for a wrong command line. See man helpc.
)"};
// The whole source; empty, or why it cannot be read (a directory is no source).
std::string readSource(const std::string& path, std::string& text) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return std::strerror(EISDIR);
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::strerror(errno);
  std::stringstream source;
  source << in.rdbuf();
  if (in.bad()) return std::strerror(errno);
  text = source.str();
  return {};
}

// "FILE:LINE: warning: message", as compilers write a warning; a message without a line
// number gets the program's name in front.
std::string asWarning(const std::string& message) {
  // The first ": " that follows ":DIGITS" ends the place.
  for (size_t at = message.find(": "); at != std::string::npos; at = message.find(": ", at + 1)) {
    size_t digits = at;
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(message[digits - 1]))) --digits;
    if (digits < at && digits > 0 && message[digits - 1] == ':')
      return message.substr(0, at + 2) + "warning: " + message.substr(at + 2);
  }
  return "helpc: warning: " + message;
}
}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = readCommandLine(argc, argv, kHelpcInfo, std::cout, std::cerr);
  if (line.finished) return line.exitCode;
  if (line.parameters.size() != 2) {
    std::cerr << "usage: helpc SOURCE OUTPUT (helpc --help tells more)\n";
    return kExitUsage;
  }
  const std::string& sourceName = line.parameters[0];
  const std::string& outputName = line.parameters[1];
  std::string text;
  if (const std::string problem = readSource(sourceName, text); !problem.empty()) {
    std::cerr << "helpc: cannot read " << sourceName << ": " << problem << "\n";
    return kExitFailed;
  }
  HelpDocument doc;
  Diagnostics diag;
  std::vector<uint8_t> bytes;
  HelpFileStats stats;
  // The writer's checks run on a source with errors too, so one run tells them all.
  const bool parsed = parseHelpSource(text, sourceName, doc, diag);
  const bool built = writeHelpFile(doc, bytes, diag, &stats);
  // "FILE:LINE: message", the form editors and build tools jump to.
  for (const std::string& w : diag.warnings) std::cerr << asWarning(w) << "\n";
  for (const std::string& e : diag.errors) std::cerr << e << "\n";
  if (!parsed || !built) return kExitFailed;
  const std::string tmp = outputName + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::cerr << "helpc: cannot write " << tmp << ": " << std::strerror(errno) << "\n";
      std::remove(tmp.c_str());
      return kExitFailed;
    }
  }
  if (std::rename(tmp.c_str(), outputName.c_str()) != 0) {
    std::cerr << "helpc: cannot write " << outputName << ": " << std::strerror(errno) << "\n";
    std::remove(tmp.c_str());
    return kExitFailed;
  }
  return kExitOk;
}
