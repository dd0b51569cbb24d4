// helpc SOURCE OUTPUT: compiles a help source text into a help file.
#include <cstdio>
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

Errors and warnings name the source line. Exit code 0 on success, 1 on errors, 2 for a wrong
command line. See man helpc.
)"};
}  // namespace

// The exit code tells a script what went wrong: 2 when the argument count is off, 1 when reading,
// compiling or writing fails.
int main(int argc, char** argv) {
  if (answerStandardOption(argc, argv, kHelpcInfo, std::cout)) return 0;
  if (argc != 3) {
    std::cerr << "usage: helpc SOURCE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "helpc: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::stringstream source;
  source << in.rdbuf();
  HelpDocument doc;
  Diagnostics diag;
  std::vector<uint8_t> bytes;
  HelpFileStats stats;
  // A source that fails to parse leaves writeHelpFile uncalled, because && stops at the first
  // false. Both steps report into the same diag.
  bool ok = parseHelpSource(source.str(), argv[1], doc, diag) && writeHelpFile(doc, bytes, diag, &stats);
  // Messages are printed before ok is tested, so warnings also appear when the compile succeeds.
  for (const std::string& w : diag.warnings) std::cerr << "helpc: warning: " << w << "\n";
  for (const std::string& e : diag.errors) std::cerr << "helpc: " << e << "\n";
  if (!ok) return 1;
  // The temporary file lies beside the output, so the rename stays within one directory and an old
  // help file survives a failed write.
  const std::string tmp = std::string(argv[2]) + ".tmp";
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings a failed open or a full disk to light before the old file is replaced.
    if (!out.flush()) {
      std::cerr << "helpc: cannot write " << tmp << "\n";
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), argv[2]) != 0) {
    std::cerr << "helpc: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
