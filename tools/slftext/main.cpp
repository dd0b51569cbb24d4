// slftext FILE: a layout or setup file as text; slftext --build TEXT OUT: the file back.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/program_info.h"
#include "tools/slftext/text_form.h"

namespace {

const ProgramInfo kSlftextInfo{"slftext", R"(Usage: slftext FILE
       slftext --build TEXT OUT
Shows a Kovar layout file (.SLF, version 2 or 1) or setup file (.SET, version 2) as text:
the header settings one a line, then one line per field, title, menu option and box, in the
file's order. The text keeps every byte, so --build gives the file back exactly.

  FILE         the file to show on standard output
  --build      write OUT, the file TEXT describes (TEXT "-" reads standard input); bad text
               is reported as TEXT:LINE: message and writes no file
  --help       show this text and exit
  --version    show the version and exit

For git: in .gitattributes "*.SLF diff=slf" and "*.SET diff=slfset", then
  git config diff.slf.textconv slftext; git config diff.slfset.textconv slftext
Exit code 0, 1 when a file cannot be read or written or the text is bad, 2 for a wrong
command line. See man slftext.
)"};

// False with errno set when the file cannot be read (a directory is no file to read).
bool readAll(const std::string& path, std::string& data) {
  if (path == "-") {
    data.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return !std::cin.bad();
  }
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    errno = EISDIR;
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  data = s.str();
  return !in.bad();
}

// The new file appears whole or not at all.
bool writeAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string tmp = path + ".slftext-tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::remove(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

int show(const std::string& path) {
  std::string data;
  if (!readAll(path, data)) {
    std::cerr << "slftext: cannot read " << path << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  std::vector<uint8_t> bytes(data.begin(), data.end());
  std::cout << fileToText(bytes, detectKind(bytes, path));
  std::cout.flush();
  return std::cout ? 0 : 1;
}

int build(const std::string& textPath, const std::string& outPath) {
  std::string text;
  if (!readAll(textPath, text)) {
    std::cerr << "slftext: cannot read " << textPath << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  std::vector<uint8_t> bytes;
  TextError error;
  if (!textToFile(text, bytes, error)) {
    // "FILE:LINE: message", the form editors jump to.
    std::cerr << (textPath == "-" ? "<stdin>" : textPath);
    if (error.line > 0) std::cerr << ":" << error.line;
    std::cerr << ": " << error.message << "\n";
    return 1;
  }
  if (!writeAll(outPath, bytes)) {
    std::cerr << "slftext: cannot write " << outPath << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // --build is this program's own option; the rest of the line is read as everywhere.
  const bool building = !args.empty() && args[0] == "--build";
  if (building) args.erase(args.begin());
  const CommandLine line = readCommandLine(args, kSlftextInfo, std::cout, std::cerr);
  if (line.finished) return line.exitCode;
  if (!building && line.parameters.size() == 1) return show(line.parameters[0]);
  if (building && line.parameters.size() == 2) return build(line.parameters[0], line.parameters[1]);
  std::cerr << "usage: slftext FILE | slftext --build TEXT OUT (slftext --help tells more)\n";
  return kExitUsage;
}
