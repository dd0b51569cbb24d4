#include "helpviewer/help_locate.h"

#include "build_info.h"

namespace {
bool absolute(const std::string& name) {
  if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return true;
  return name.size() >= 3 && name[1] == ':' && (name[2] == '/' || name[2] == '\\');
}
}  // namespace

std::string locateHelpFile(const Dos& dos, const std::string& name) {
  if (name.empty()) return {};
  if (dos.exists(name)) return name;
  if (absolute(name)) return {};
  std::string own = dos.programDirectory();
  if (!own.empty()) {
    std::string candidate = own + "/" + name;
    if (dos.exists(candidate)) return candidate;
    // Installed, the help file lies in the suite's data directory, found from ours.
    candidate = own + "/" + SUITE_DATA_FROM_BIN + "/" + name;
    if (dos.exists(candidate)) return candidate;
  }
  for (const std::string& dir : dos.pathDirectories()) {
    std::string candidate = dir + "/" + name;
    if (dos.exists(candidate)) return candidate;
  }
  return {};
}

std::string resolveHelpFileName(const Dos& dos, const std::string& name) {
  // Only the file name itself counts: "../help/MOLVEN" still gets its extension.
  size_t slash = name.find_last_of("/\\:");
  size_t baseStart = slash == std::string::npos ? 0 : slash + 1;
  if (name.find('.', baseStart) != std::string::npos) return name;  // opening it will tell
  // Programs on this system have no extension, and names are matched regardless of case, so
  // a bare "MOLVEN" would find the viewer itself beside the program or along PATH. The help
  // file with its extension comes first; a bare name counts only where the user stands.
  std::string withExt = name + ".HLP";
  if (!locateHelpFile(dos, withExt).empty()) return withExt;
  if (dos.exists(name)) return name;
  return {};
}
