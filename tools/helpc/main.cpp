// helpc SOURCE OUTPUT: compiles a help source text into a help file.
#include <cctype>
#include <iostream>
#include <string>
#include <vector>

#include "common/program_info.h"
#include "platform/dos/bounded_input.h"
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
  // A help source is text for a help file of at most a few megabytes: larger input, a pipe
  // or a device is refused before it fills memory or hangs the compiler.
  constexpr size_t kMostSourceBytes = 16 << 20;
  std::string text, why;
  if (!readBoundedInput(sourceName, kMostSourceBytes, text, why)) {
    std::cerr << "helpc: cannot read " << sourceName << ": " << why << "\n";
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
  // Whole or not at all, never through a link planted at a scratch name.
  if (!replaceWholeFile(outputName,
                        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        why)) {
    std::cerr << "helpc: cannot write " << outputName << ": " << why << "\n";
    return kExitFailed;
  }
  return kExitOk;
}
