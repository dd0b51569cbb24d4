/*
 * Generated text goes first to temporaries and is then copied over the real files. A caller asks
 * tempFor for a name, writes and closes that file, and hands its write result to commit, which
 * takes entries_ in order and streams each temporary through putInPlace. The entries_ list links
 * the steps: it pairs target with temporary and tells removeTemps what to delete.
 */
#include "designer/generated_files.h"

#include "platform/dos/replacing_file.h"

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
  // A target already ending in .$$$, in either case, gets .$$T, since LIST.$$$ would otherwise be
  // its own temporary.
  std::string ext = upper(parts.ext) == ".$$$" ? ".$$T" : ".$$$";
  entries_.push_back(Entry{target, parts.dir + parts.name + ext});
  return entries_.back().temp;
}

void GeneratedFiles::removeTemps() {
  for (const Entry& e : entries_)
    if (dos_.exists(e.temp)) dos_.deleteFile(e.temp);
}

std::string GeneratedFiles::backupFor(Dos& dos, const std::string& target) {
  const PathParts parts = dos.splitPath(target);
  return parts.dir + parts.name + ".PBK";
}

// One finished temporary into its target's place, the old target kept as its backup.
DosResult GeneratedFiles::putInPlace(const Entry& e) {
  ReplaceOptions options;
  options.backup = backupFor(dos_, e.target);
  ReplacingFile out(dos_);
  DosFile in(dos_);
  // Opened before out.create, so an unreadable temporary fails before the target is begun.
  if (!in.openRead(e.temp)) return in.result();
  if (!out.create(e.target, options)) return out.result();
  char buf[16384];
  for (;;) {
    const size_t got = in.read(buf, sizeof buf);
    // Tested before the count, so a failed read is not taken for the end of the file and a short
    // copy committed.
    if (in.result() != DosResult::Ok) return in.result();
    if (got == 0) break;
    if (!out.write(buf, got)) return out.result();
  }
  in.close();
  // A failed commit must not report Ok, or the loop in commit would go on as if the target were
  // replaced.
  if (!out.commit()) return out.result() != DosResult::Ok ? out.result() : DosResult::AccessDenied;
  return DosResult::Ok;
}

DosResult GeneratedFiles::commit(DosResult writeError) {
  // Set before any return, so the destructor does not repeat the clean-up.
  done_ = true;
  if (writeError != DosResult::Ok) {
    removeTemps();
    return writeError;
  }
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (DosResult r = putInPlace(entries_[i]); r != DosResult::Ok) {
      // What is not in place yet goes; the old files are in their places.
      removeTemps();
      return r;
    }
  }
  removeTemps();
  return DosResult::Ok;
}
