// helpc SOURCE OUTPUT: compiles a help source text into a help file.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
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

Errors and warnings name the source line. Exit code 0 on success, 1 on errors, 2 for a wrong
command line. See man helpc.
)"};
}  // namespace

int main(int argc, char** argv) {
  if (answerStandardOption(argc, argv, kHelpcInfo, std::cout)) return 0;
  if (argc != 3) {
    std::cerr << "usage: helpc SOURCE OUTPUT\n";
    return 2;
  }
  // A help source is text for a help file of at most a few megabytes: larger input, a pipe
  // or a device is refused before it fills memory or hangs the compiler.
  constexpr size_t kMostSourceBytes = 16 << 20;
  std::string text, why;
  if (!readBoundedInput(argv[1], kMostSourceBytes, text, why)) {
    std::cerr << "helpc: cannot read " << argv[1] << ": " << why << "\n";
    return 1;
  }
  std::stringstream source(text);
  HelpDocument doc;
  Diagnostics diag;
  std::vector<uint8_t> bytes;
  HelpFileStats stats;
  bool ok = parseHelpSource(source.str(), argv[1], doc, diag) && writeHelpFile(doc, bytes, diag, &stats);
  for (const std::string& w : diag.warnings) std::cerr << "helpc: warning: " << w << "\n";
  for (const std::string& e : diag.errors) std::cerr << "helpc: " << e << "\n";
  if (!ok) return 1;
  // Whole or not at all, never through a link planted at a scratch name.
  if (!replaceWholeFile(argv[2], std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), why)) {
    std::cerr << "helpc: cannot write " << argv[2] << ": " << why << "\n";
    return 1;
  }
  return 0;
}
