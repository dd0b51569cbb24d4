// helpc SOURCE OUTPUT: compiles a help source text into a help file.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/helpc/help_source.h"
#include "tools/helpc/help_writer.h"

int main(int argc, char** argv) {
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
  bool ok = parseHelpSource(source.str(), argv[1], doc, diag) && writeHelpFile(doc, bytes, diag, &stats);
  for (const std::string& w : diag.warnings) std::cerr << "helpc: warning: " << w << "\n";
  for (const std::string& e : diag.errors) std::cerr << "helpc: " << e << "\n";
  if (!ok) return 1;
  const std::string tmp = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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
