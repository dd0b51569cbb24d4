// Finding a program by a DOS name: beside the running program, then along PATH.
#include <cctype>

#include "platform/dos/dos.h"
#include "platform/dos/dos_host.h"

namespace {

bool isProgram(HostFiles& files, const std::string& path) {
  HostStat st;
  return files.status(path, st) == 0 && st.type == HostFileType::Regular && files.canExecute(path);
}

}  // namespace

std::string dos_host::programBaseName(std::string_view name) {
  std::string n(name);
  for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (n.size() > 4 && (n.ends_with(".exe") || n.ends_with(".com"))) n.resize(n.size() - 4);
  return n;
}

std::string Dos::findProgram(std::string_view name) const {
  if (name.empty()) return {};
  if (name.find_first_of("/\\") != std::string_view::npos) {
    std::string host = hostPath(name);
    if (isProgram(files(), host)) return host;
    std::string alt =
        dos_host::parentOf(host) + "/" + dos_host::programBaseName(dos_host::baseOf(host));
    return isProgram(files(), alt) ? alt : std::string();
  }
  std::string base = dos_host::programBaseName(name);
  if (base.empty() || base == "." || base == "..") return {};
  std::string own = programDirectory() + "/" + base;
  if (isProgram(files(), own)) return own;
  // Unlike a DOS command processor, the current directory is not searched unless PATH
  // names it: a program must not be picked up from whatever directory the user is in.
  for (const std::string& dir : pathDirectories()) {
    std::string candidate = dir + "/" + base;
    if (isProgram(files(), candidate)) return candidate;
  }
  return {};
}
