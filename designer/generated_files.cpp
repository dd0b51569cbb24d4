#include "designer/generated_files.h"

namespace {

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

GeneratedFiles::~GeneratedFiles() {
  if (!done_) removeTemps();
}

std::string GeneratedFiles::tempFor(const std::string& target) {
  for (const Entry& e : entries_)
    if (e.target == target) return e.temp;
  PathParts parts = dos_.splitPath(target);
  std::string ext = upper(parts.ext) == ".$$$" ? ".$$T" : ".$$$";
  entries_.push_back(Entry{target, parts.dir + parts.name + ext});
  return entries_.back().temp;
}

void GeneratedFiles::removeTemps() {
  for (const Entry& e : entries_)
    if (dos_.exists(e.temp)) dos_.deleteFile(e.temp);
}

int GeneratedFiles::commit(int writeError) {
  done_ = true;
  if (writeError != 0) {
    removeTemps();
    return writeError;
  }
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    int r = 0;
    if (dos_.exists(e.target)) {
      PathParts parts = dos_.splitPath(e.target);
      const std::string bak = parts.dir + parts.name + ".BAK";
      if (dos_.exists(bak)) r = dos_.deleteFile(bak);
      if (r == 0) r = dos_.renameFile(e.target, bak);
    }
    if (r == 0) r = dos_.renameFile(e.temp, e.target);
    if (r != 0) {
      // What is not in place yet goes; the old files are in their places or backups.
      for (size_t j = i; j < entries_.size(); ++j)
        if (dos_.exists(entries_[j].temp)) dos_.deleteFile(entries_[j].temp);
      return r;
    }
  }
  return 0;
}
