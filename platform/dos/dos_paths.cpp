// DOS path rules on the host: "\" or "/", an optional drive prefix, and case-insensitive
// lookup of names that do not exist exactly as written.
#include <algorithm>
#include <cctype>

#include "platform/dos/dos.h"

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// The entry of dir whose name equals name but for case; "" when there is none. Several
// candidates ("a.txt" and "A.TXT") give the first in byte order, so the choice is stable.
std::string findIgnoringCase(HostFiles& files, const std::string& dir, const std::string& name) {
  std::vector<std::string> names;
  if (files.readDirectory(dir, names) != 0) return {};
  std::string best;
  for (const std::string& n : names) {
    if (sameIgnoringCase(n, name) && (best.empty() || n < best)) best = n;
  }
  return best;
}

bool hasDrive(std::string_view p) {
  return p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

}  // namespace

std::string Dos::hostPath(std::string_view path) const {
  std::string remembered;
  if (rememberedHostPath(path, remembered)) return remembered;
  bool fromKeptNames = true;  // every name looked up answered from memory: remembered
  bool drive = hasDrive(path);
  std::string p(drive ? path.substr(2) : path);
  std::replace(p.begin(), p.end(), '\\', '/');
  if (p.empty()) return drive ? "." : "";

  const bool absolute = p[0] == '/';
  std::string out = absolute ? "/" : "";
  bool resolving = true;  // once a component is missing, the rest cannot exist either
  size_t i = 0;
  while (i <= p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    std::string comp = p.substr(i, j - i);
    if (!comp.empty()) {
      if (resolving && comp != "." && comp != "..") {
        HostStat st;
        const std::string dir = out.empty() ? "." : out;
        std::string found;
        // A directory whose names are kept answers from memory, with no call to the host.
        if (keptNameIgnoringCase(dir, comp, found, false)) {
          if (found.empty()) resolving = false;
          else comp = found;
        } else {
          fromKeptNames = false;
          if (files_->linkStatus(out + comp, st) != 0) {
            if (!keptNameIgnoringCase(dir, comp, found))
              found = findIgnoringCase(*files_, dir, comp);
            if (found.empty()) resolving = false;
            else comp = found;
          }
        }
      }
      out += comp;
      if (j < p.size()) out += '/';
    }
    i = j + 1;
  }
  if (fromKeptNames) rememberHostPath(path, out);
  return out;
}

PathParts Dos::splitPath(std::string_view path) const {
  PathParts parts;
  size_t cut = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '\\' || path[i] == '/' || (i == 1 && path[i] == ':' && hasDrive(path)))
      cut = i + 1;
  }
  parts.dir = std::string(path.substr(0, cut));
  std::string_view rest = path.substr(cut);
  // A leading dot starts a host name (".profile"), not an extension; "." and ".." have none.
  size_t dot = rest.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || rest == "..") {
    parts.name = std::string(rest);
  } else {
    parts.name = std::string(rest.substr(0, dot));
    parts.ext = std::string(rest.substr(dot));
  }
  return parts;
}
