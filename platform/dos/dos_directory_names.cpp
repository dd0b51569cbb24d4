// Kept directory names: a batch run over a large directory looks up every new name it
// creates (a backup, a converted file) case-insensitively; reading the directory for each
// one makes the run quadratic in the number of files. With the names kept, each directory is
// read once and then follows this object's own changes.
#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <map>
#include <set>
#include <utility>

#include "platform/dos/dos.h"
#include "platform/dos/dos_host.h"

namespace {

std::string upperKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

using DirKey = std::pair<dev_t, ino_t>;

bool dirKeyOf(const std::string& dir, DirKey& key) {
  struct stat st;
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  key = {st.st_dev, st.st_ino};
  return true;
}

}  // namespace

struct Dos::DirectoryNames {
  // Names by their upper-case form; a set, so that of several spellings the first in byte
  // order is found, as the directory read finds it.
  using Names = std::map<std::string, std::set<std::string>>;
  std::map<DirKey, Names> dirs;
};

void Dos::keepDirectoryNames(bool on) {
  if (on && !directoryNames_) directoryNames_ = std::make_shared<DirectoryNames>();
  if (!on) directoryNames_.reset();
}

bool Dos::keptNameIgnoringCase(const std::string& dir, const std::string& name,
                               std::string& found) const {
  if (!directoryNames_) return false;
  DirKey key;
  if (!dirKeyOf(dir, key)) return false;
  auto it = directoryNames_->dirs.find(key);
  if (it == directoryNames_->dirs.end()) {
    DIR* d = opendir(dir.c_str());
    if (!d) return false;
    DirectoryNames::Names names;
    while (struct dirent* e = readdir(d)) names[upperKey(e->d_name)].insert(e->d_name);
    closedir(d);
    it = directoryNames_->dirs.emplace(key, std::move(names)).first;
  }
  auto match = it->second.find(upperKey(name));
  found = match == it->second.end() || match->second.empty() ? std::string() : *match->second.begin();
  return true;
}

void Dos::noteDirectoryEntry(const std::string& hostPath, bool present) const {
  if (!directoryNames_) return;
  DirKey key;
  if (!dirKeyOf(dos_host::parentOf(hostPath), key)) return;
  auto it = directoryNames_->dirs.find(key);
  if (it == directoryNames_->dirs.end()) return;  // read afresh when first needed
  const std::string base = dos_host::baseOf(hostPath);
  auto& spellings = it->second[upperKey(base)];
  if (present) {
    spellings.insert(base);
  } else {
    spellings.erase(base);
  }
}
