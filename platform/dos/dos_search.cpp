// Directory search first/next over a host directory, with DOS wildcards and the
// attribute mask.
#include <algorithm>
#include <climits>
#include <optional>

#include "platform/dos/dos.h"
#include "platform/dos/dos_host.h"
#include "platform/dos/dos_wildcard.h"

namespace {

bool isRoot(HostFiles& files, const std::string& hostDir) {
  return files.realPath(hostDir) == "/";
}

void fill(SearchRec& rec, const SearchRec& from) {
  rec.name = from.name;
  rec.attr = from.attr;
  rec.size = from.size;
  rec.time = from.time;
}

}  // namespace

// The names of the directory a pattern searches, and that directory and name pattern.
DosResult Dos::searchedNames(std::string_view pattern, std::string& dir, std::string& namePattern,
                             std::vector<std::string>& names) {
  PathParts parts = splitPath(pattern);
  namePattern = parts.name + parts.ext;
  dir = parts.dir.empty() ? "." : hostPath(parts.dir);
  if (dir.empty()) dir = ".";
  names.clear();
  // A search for one name (no wildcards) in a directory whose names are kept reads nothing.
  // (The kept names are those of a directory, so that is known too.)
  const bool oneName = !namePattern.empty() && !dosHasWildcards(namePattern) &&
                       keptSpellings(dir, namePattern, names);
  if (!oneName && (namePattern.empty() || !dos_host::isDirectory(*files_, dir) ||
                   files_->readDirectory(dir, names) != 0)) {
    return DosResult::PathNotFound;
  }
  return DosResult::Ok;
}

DosResult Dos::findNames(std::string_view pattern, std::vector<std::string>& out) {
  out.clear();
  std::string dir, namePattern;
  std::vector<std::string> names;
  if (DosResult r = searchedNames(pattern, dir, namePattern, names); r != DosResult::Ok) return r;
  for (std::string& name : names)
    if (name != "." && name != ".." && dosWildcardMatch(namePattern, name))
      out.push_back(std::move(name));
  std::sort(out.begin(), out.end());
  if (out.empty())
    return dosHasWildcards(namePattern) ? DosResult::NoMoreFiles : DosResult::FileNotFound;
  return DosResult::Ok;
}

DosResult Dos::findFirst(std::string_view pattern, uint8_t attrMask, SearchRec& rec) {
  rec.pending.clear();
  rec.next = 0;
  std::string dir, namePattern;
  std::vector<std::string> names;
  if (DosResult r = searchedNames(pattern, dir, namePattern, names); r != DosResult::Ok) return r;
  HostFiles& files = *files_;
  // Asked only when "." or ".." is there to be left out: finding the root costs calls.
  std::optional<bool> root;
  const uint8_t special = dos_attr::Hidden | dos_attr::System | dos_attr::Directory;
  const std::string prefix = dir.back() == '/' ? dir : dir + "/";
  for (const std::string& name : names) {
    if (name == "." || name == "..") {
      if (!root) root = isRoot(files, dir);
      if (*root) continue;  // the root has no such entries
    }
    if (!dosWildcardMatch(namePattern, name)) continue;
    std::string full = prefix + name;
    HostStat st;
    if (files.status(full, st) != 0 && files.linkStatus(full, st) != 0) continue;
    SearchRec found;
    found.name = name;
    found.attr = dos_host::attributesOf(files, name, st, full);
    if ((found.attr & special & ~attrMask) != 0) continue;
    found.size = st.size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(st.size);
    found.time = dos_host::packedTime(st.modified);
    rec.pending.push_back(std::move(found));
  }
  // Host directories have no useful order; "." and ".." first, then by name, as a stable order.
  std::sort(rec.pending.begin(), rec.pending.end(), [](const SearchRec& a, const SearchRec& b) {
    auto rank = [](const std::string& n) { return n == "." ? 0 : n == ".." ? 1 : 2; };
    if (rank(a.name) != rank(b.name)) return rank(a.name) < rank(b.name);
    return a.name < b.name;
  });
  if (rec.pending.empty())
    return dosHasWildcards(namePattern) ? DosResult::NoMoreFiles : DosResult::FileNotFound;
  return findNext(rec);
}

DosResult Dos::findNext(SearchRec& rec) {
  if (rec.next >= rec.pending.size()) {
    rec.pending.clear();
    rec.next = 0;
    return DosResult::NoMoreFiles;
  }
  fill(rec, rec.pending[rec.next++]);
  return DosResult::Ok;
}
