// slftext FILE: a layout or setup file as text; slftext --build TEXT OUT: the file back.
#include <cctype>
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
#include "platform/dos/bounded_input.h"
#include "tools/slftext/property_text.h"
#include "tools/slftext/text_form.h"

namespace {

const ProgramInfo kSlftextInfo{"slftext", R"(Usage: slftext FILE
       slftext --build TEXT OUT
Shows a Kovar layout file (.SLF, version 2 or 1) or setup file (.SET, version 2) as text:
the header settings one a line, then one line per field, title, menu option and box, in the
file's order. The text keeps every byte, so --build gives the file back exactly. A layout's
field properties (NAME.SLP beside it) follow as "#" lines, which --build leaves out;
slftext NAME.SLP shows that file alone, its bad lines named on standard error.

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

// No layout or setup file comes near this (a full layout is about 110 KB), nor its text form
// near the second: larger input is refused before it fills memory.
constexpr size_t kMostFileBytes = 1 << 20;
constexpr size_t kMostTextBytes = 16 << 20;

bool isPropertyFile(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext == ".SLP";
}

int show(std::string path) {
  std::string data, why;
  if (!readBoundedInput(path, kMostFileBytes, data, why)) {
    std::cerr << "slftext: cannot read " << path << ": " << why << "\n";
    return 1;
  }
  std::vector<uint8_t> bytes(data.begin(), data.end());
  std::vector<PropertyFileError> errors;
  if (isPropertyFile(path)) {
    std::cout << propertyLines(data, "", errors);
  } else {
    const FileKind kind = detectKind(bytes, path);
    std::cout << fileToText(bytes, kind);
    // The layout's field properties follow as comments, when the file is there.
    const std::string companion = kind == FileKind::LayoutV2 || kind == FileKind::LayoutV1
                                      ? companionPropertyPath(path)
                                      : std::string();
    std::string properties;
    if (!companion.empty() && readBoundedInput(companion, kMostFileBytes, properties, why)) {
      const size_t slash = companion.find_last_of("/\\");
      std::cout << "# " << companion.substr(slash == std::string::npos ? 0 : slash + 1)
                << ": the field properties beside the layout (--build leaves them out)\n";
      std::cout << propertyLines(properties, "# ", errors);
      path = companion;
    }
  }
  for (const PropertyFileError& e : errors)
    std::cerr << "slftext: " << path << ", line " << e.line << ": " << e.message << "\n";
  std::cout.flush();
  return std::cout && errors.empty() ? 0 : 1;
}

int build(const std::string& textPath, const std::string& outPath) {
  std::string text, why;
  if (!readBoundedInput(textPath, kMostTextBytes, text, why)) {
    std::cerr << "slftext: cannot read " << (textPath == "-" ? "standard input" : textPath) << ": "
              << why << "\n";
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
  // Whole or not at all, never through a link planted at a scratch name.
  if (!replaceWholeFile(outPath,
                        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        why)) {
    std::cerr << "slftext: cannot write " << outPath << ": " << why << "\n";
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
