// Kept directory names: a batch run over a large directory looks up every new name it
// creates (a backup, a converted file) case-insensitively; reading the directory for each
// one makes the run quadratic in the number of files. With the names kept, each directory is
// read once and then follows this object's own changes.
#include <array>
#include <cctype>
#include <map>
#include <set>
#include <utility>

#include "platform/dos/dos.h"
#include "platform/dos/dos_host.h"

namespace {

// As std::toupper in the "C" locale the suite runs in (it never sets another), without a call
// a character: a batch run makes this key several times a file.
std::string upperKey(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

using DirKey = std::pair<uint64_t, uint64_t>;

}  // namespace

struct Dos::DirectoryNames {
  // Names by their upper-case form; a set, so that of several spellings the first in byte
  // order is found, as the directory read finds it.
  using Names = std::map<std::string, std::set<std::string>>;
  std::map<DirKey, Names> dirs;
  // The directory each path named when first looked into, so a lookup costs no stat; a
  // change of directory or a rename may make a path name another, and forgets them all.
  std::map<std::string, DirKey> keys;

  bool keyOf(HostFiles& files, const std::string& dir, DirKey& key) {
    if (auto it = keys.find(dir); it != keys.end()) {
      key = it->second;
      return true;
    }
    HostStat st;
    if (files.status(dir, st) != 0 || st.type != HostFileType::Directory) return false;
    key = {st.device, st.inode};
    keys.emplace(dir, key);
    return true;
  }
  const Names* namesOf(HostFiles& files, const std::string& dir, bool readIfNotKept);

  // The last DOS paths turned into host paths from the kept names alone: the same until the
  // kept names or the directories change.
  struct Remembered {
    std::string path, host;
  };
  std::array<Remembered, 4> paths;
  size_t nextPath = 0;
  void forgetPaths() {
    for (Remembered& r : paths) r.path.clear();
  }
};

void Dos::keepDirectoryNames(bool on) {
  if (on && !directoryNames_) directoryNames_ = std::make_shared<DirectoryNames>();
  if (!on) directoryNames_.reset();
}

bool Dos::keptSpellings(const std::string& dir, const std::string& name,
                        std::vector<std::string>& out) const {
  std::string first;
  if (!keptNameIgnoringCase(dir, name, first)) return false;
  out.clear();
  DirKey key;
  if (!directoryNames_->keyOf(*files_, dir, key)) return false;
  const auto& names = directoryNames_->dirs.at(key);
  if (auto match = names.find(upperKey(name)); match != names.end())
    out.assign(match->second.begin(), match->second.end());
  return true;
}

// The kept names of host directory `dir`, read now when they are not kept yet and
// `readIfNotKept`; null when there are none.
const Dos::DirectoryNames::Names* Dos::DirectoryNames::namesOf(HostFiles& files,
                                                               const std::string& dir,
                                                               bool readIfNotKept) {
  DirKey key;
  if (!keyOf(files, dir, key)) return nullptr;
  auto it = dirs.find(key);
  if (it == dirs.end()) {
    if (!readIfNotKept) return nullptr;
    std::vector<std::string> entries;
    if (files.readDirectory(dir, entries) != 0) return nullptr;
    Names names;
    for (const std::string& e : entries) names[upperKey(e)].insert(e);
    it = dirs.emplace(key, std::move(names)).first;
    forgetPaths();
  }
  return &it->second;
}

bool Dos::rememberedHostPath(std::string_view path, std::string& host) const {
  if (!directoryNames_ || path.empty()) return false;
  for (const DirectoryNames::Remembered& r : directoryNames_->paths)
    if (r.path == path) {
      host = r.host;
      return true;
    }
  return false;
}

void Dos::rememberHostPath(std::string_view path, const std::string& host) const {
  if (!directoryNames_ || path.empty()) return;
  DirectoryNames& kept = *directoryNames_;
  kept.paths[kept.nextPath] = {std::string(path), host};
  kept.nextPath = (kept.nextPath + 1) % kept.paths.size();
}

bool Dos::keptNameIgnoringCase(const std::string& dir, const std::string& name, std::string& found,
                               bool readIfNotKept) const {
  if (!directoryNames_) return false;
  const DirectoryNames::Names* names = directoryNames_->namesOf(*files_, dir, readIfNotKept);
  if (!names) return false;
  auto match = names->find(upperKey(name));
  if (match == names->end() || match->second.empty()) found.clear();
  else
    found =
        match->second.contains(name) ? name : *match->second.begin();  // the exact spelling first
  return true;
}

void Dos::forgetDirectoryKeys() const {
  if (!directoryNames_) return;
  directoryNames_->keys.clear();
  directoryNames_->forgetPaths();
}

bool Dos::keptAbsent(const std::string& hostPath) const {
  std::string found;
  return keptNameIgnoringCase(dos_host::parentOf(hostPath), dos_host::baseOf(hostPath), found,
                              false) &&
         found.empty();
}

void Dos::noteDirectoryEntry(const std::string& hostPath, bool present, bool scratch) const {
  forgetHeldLooks();
  if (scratch || !directoryNames_) return;
  DirKey key;
  if (!directoryNames_->keyOf(*files_, dos_host::parentOf(hostPath), key)) return;
  auto it = directoryNames_->dirs.find(key);
  if (it == directoryNames_->dirs.end()) return;  // read afresh when first needed
  directoryNames_->forgetPaths();
  const std::string base = dos_host::baseOf(hostPath);
  if (present) {
    it->second[upperKey(base)].insert(base);
    return;
  }
  // A name that goes leaves no empty entry behind: a batch run makes and drops a scratch
  // name for every file.
  auto spellings = it->second.find(upperKey(base));
  if (spellings == it->second.end()) return;
  spellings->second.erase(base);
  if (spellings->second.empty()) it->second.erase(spellings);
}

int Dos::namesStartingWith(const std::string& dir, const std::string& prefix,
                           std::vector<std::string>& out) const {
  out.clear();
  // The kept names where this run keeps them (the directory is read once).
  if (const DirectoryNames::Names* names =
          directoryNames_ ? directoryNames_->namesOf(*files_, dir, true) : nullptr) {
    const std::string upper = upperKey(prefix);
    for (auto it = names->lower_bound(upper); it != names->end() && it->first.starts_with(upper);
         ++it)
      for (const std::string& n : it->second)
        if (n.starts_with(prefix)) out.push_back(n);
    return 0;
  }
  std::vector<std::string> entries;
  if (int err = files_->readDirectory(dir, entries); err != 0) return err;
  for (std::string& e : entries)
    if (e.starts_with(prefix)) out.push_back(std::move(e));
  return 0;
}
